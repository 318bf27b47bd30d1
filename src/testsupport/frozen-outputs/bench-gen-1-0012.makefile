exit 0
stdout 4102 bytes
# gen-1-0012: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o mch_11.o mch_12.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    416
#                              mch_0.o    855
#                              mch_1.o    418
#                              mch_2.o    131
#                              mch_3.o    348
#                              mch_4.o    158
#                              mch_5.o    195
#                              mch_6.o    286
#                              mch_7.o    143
#                              mch_8.o    154
#                              mch_9.o   1041
#                             mch_10.o    126
#                             mch_11.o    711
#                             mch_12.o    157
#                               conf.o      0
#                             ioconf.o    668
#                      File size sum =   5807
#           Effective corrected size =   5824
BASE=	kern_13.o kern_14.o kern_15.o kern_16.o kern_17.o kern_18.o kern_19.o \
	kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o kern_26.o \
	kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o kern_33.o \
	kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o kern_40.o \
	kern_41.o kern_42.o kern_44.o kern_45.o kern_46.o kern_47.o 
# calculated text size for BASE
#                            kern_13.o    447
#                            kern_14.o   1506
#                            kern_15.o    352
#                            kern_16.o   1430
#                            kern_17.o   5521
#                            kern_18.o    870
#                            kern_19.o    396
#                            kern_20.o    992
#                            kern_21.o    773
#                            kern_22.o    522
#                            kern_23.o    639
#                            kern_24.o    896
#                            kern_25.o   2162
#                            kern_26.o   2057
#                            kern_27.o    756
#                            kern_28.o    607
#                            kern_29.o   1554
#                            kern_30.o      0
#                            kern_31.o    662
#                            kern_32.o    336
#                            kern_33.o   1686
#                            kern_34.o   2387
#                            kern_35.o    800
#                            kern_36.o   2113
#                            kern_37.o   1166
#                            kern_38.o   1551
#                            kern_39.o   5478
#                            kern_40.o    941
#                            kern_41.o   5394
#                            kern_42.o    440
#                            kern_44.o    528
#                            kern_45.o    423
#                            kern_46.o    435
#                            kern_47.o   1328
#                      File size sum =  47148
#           Effective corrected size =  57216
OV1=	ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o ov_55.o \
	kern_43.o 
# calculated text size for OV1
#                              ov_48.o      0
#                              ov_49.o    605
#                              ov_50.o    318
#                              ov_51.o    576
#                              ov_52.o   1040
#                              ov_53.o   2722
#                              ov_54.o    453
#                              ov_55.o   1105
#                            kern_43.o    243
#                      File size sum =   7062
#           Effective corrected size =   7104
OV2=	ov_56.o ov_57.o ov_58.o ov_59.o 
# calculated text size for OV2
#                              ov_56.o   2781
#                              ov_57.o    614
#                              ov_58.o    651
#                              ov_59.o   2175
#                      File size sum =   6221
#           Effective corrected size =   6272
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
