exit 0
stdout 5461 bytes
# gen-1-0003: a kernel made by bench/cases.py

H=	../h

CONF=	mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o mch_7.o \
	mch_8.o mch_9.o conf.o ioconf.o 
# calculated text size for CONF
#                              mch_0.o    253
#                              mch_1.o    199
#                              mch_2.o    124
#                              mch_3.o    250
#                              mch_4.o    413
#                              mch_5.o    162
#                              mch_6.o    288
#                              mch_7.o    199
#                              mch_8.o    555
#                              mch_9.o    129
#                               conf.o    237
#                             ioconf.o    348
#                      File size sum =   3157
#           Effective corrected size =   3200
NCONF=	net_10.o net_11.o net_12.o net_13.o net_14.o net_15.o 
# calculated text size for NCONF
#                             net_10.o    758
#                             net_11.o    418
#                             net_12.o    165
#                             net_13.o    348
#                             net_14.o    631
#                             net_15.o    677
#                      File size sum =   2997
#           Effective corrected size =   3008
BASE=	kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o \
	kern_23.o kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o \
	kern_30.o kern_32.o kern_33.o kern_34.o kern_35.o kern_36.o 
# calculated text size for BASE
#                            kern_16.o   5968
#                            kern_17.o    323
#                            kern_18.o   2050
#                            kern_19.o   3103
#                            kern_20.o   1762
#                            kern_21.o   4526
#                            kern_22.o   1880
#                            kern_23.o   1637
#                            kern_24.o   3033
#                            kern_25.o   3046
#                            kern_26.o   1604
#                            kern_27.o   1353
#                            kern_28.o    920
#                            kern_29.o   1927
#                            kern_30.o   4144
#                            kern_32.o    678
#                            kern_33.o   5369
#                            kern_34.o    833
#                            kern_35.o   2271
#                            kern_36.o   3477
#                      File size sum =  49904
#           Effective corrected size =  57280
OV1=	kern_31.o 
# calculated text size for OV1
#                            kern_31.o    771
#                      File size sum =    771
#           Effective corrected size =    832
OV2=	ov_37.o ov_38.o ov_39.o ov_40.o ov_41.o ov_42.o ov_43.o scb.o 
# calculated text size for OV2
#                              ov_37.o   1793
#                              ov_38.o    226
#                              ov_39.o    548
#                              ov_40.o    733
#                              ov_41.o    414
#                              ov_42.o    908
#                              ov_43.o    576
#                                scb.o    601
#                      File size sum =   5799
#           Effective corrected size =   5824
OV3=	ov_44.o ov_45.o ov_46.o ov_47.o ov_48.o ov_49.o 
# calculated text size for OV3
#                              ov_44.o    691
#                              ov_45.o   1186
#                              ov_46.o   1948
#                              ov_47.o    861
#                              ov_48.o    482
#                              ov_49.o   1021
#                      File size sum =   6189
#           Effective corrected size =   6208
OV4=	ov_50.o 
# calculated text size for OV4
#                              ov_50.o   7287
#                      File size sum =   7287
#           Effective corrected size =   7296
OV5=	ov_51.o ov_52.o ov_53.o ov_54.o ov_55.o ov_56.o ov_57.o ov_58.o 
# calculated text size for OV5
#                              ov_51.o   1466
#                              ov_52.o    643
#                              ov_53.o    102
#                              ov_54.o    155
#                              ov_55.o   1730
#                              ov_56.o    110
#                              ov_57.o    431
#                              ov_58.o    668
#                      File size sum =   5305
#           Effective corrected size =   5312
OV6=	ov_59.o 
# calculated text size for OV6
#                              ov_59.o   7274
#                      File size sum =   7274
#           Effective corrected size =   7296
OV7=	ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o 
# calculated text size for OV7
#                              ov_60.o    738
#                              ov_61.o    973
#                              ov_62.o    643
#                              ov_63.o   2445
#                              ov_64.o   1104
#                              ov_65.o   1186
#                              ov_66.o    389
#                      File size sum =   7478
#           Effective corrected size =   7488
OV8=	ov_67.o ov_68.o 
# calculated text size for OV8
#                              ov_67.o   5249
#                              ov_68.o   1444
#                      File size sum =   6693
#           Effective corrected size =   6720
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
