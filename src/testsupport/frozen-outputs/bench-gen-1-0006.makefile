exit 0
stdout 4805 bytes
# gen-1-0006: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    508
#                              mch_0.o    805
#                              mch_1.o    992
#                              mch_2.o    619
#                              mch_3.o    650
#                              mch_4.o    509
#                              mch_5.o    823
#                              mch_6.o    488
#                              mch_7.o    924
#                              mch_8.o    938
#                              mch_9.o    311
#                               conf.o    444
#                             ioconf.o    928
#                      File size sum =   8939
#           Effective corrected size =   8960
BASE=	kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_17.o \
	kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o \
	kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_47.o \
	kern_48.o kern_49.o kern_50.o kern_51.o kern_52.o kern_53.o kern_54.o \
	kern_55.o kern_56.o kern_57.o kern_58.o kern_59.o kern_60.o kern_61.o 
# calculated text size for BASE
#                            kern_10.o   1549
#                            kern_11.o    784
#                            kern_12.o    217
#                            kern_13.o    697
#                            kern_14.o   1296
#                            kern_15.o     91
#                            kern_17.o   3055
#                            kern_19.o    791
#                            kern_20.o    852
#                            kern_21.o   2048
#                            kern_22.o    734
#                            kern_23.o    658
#                            kern_24.o    166
#                            kern_25.o    158
#                            kern_26.o   3142
#                            kern_27.o    383
#                            kern_28.o    503
#                            kern_29.o   1005
#                            kern_30.o    625
#                            kern_31.o    644
#                            kern_32.o    778
#                            kern_33.o    382
#                            kern_34.o   1043
#                            kern_35.o   1148
#                            kern_36.o    519
#                            kern_37.o    488
#                            kern_38.o   2017
#                            kern_39.o    715
#                            kern_40.o   1660
#                            kern_41.o   1197
#                            kern_42.o    430
#                            kern_43.o    240
#                            kern_44.o    762
#                            kern_45.o    353
#                            kern_47.o   1465
#                            kern_48.o    664
#                            kern_49.o    578
#                            kern_50.o    816
#                            kern_51.o   1867
#                            kern_52.o    968
#                            kern_53.o   1005
#                            kern_54.o    490
#                            kern_55.o    510
#                            kern_56.o    623
#                            kern_57.o    314
#                            kern_58.o   2512
#                            kern_59.o    276
#                            kern_60.o    242
#                            kern_61.o    660
#                      File size sum =  44120
#           Effective corrected size =  57280
OV1=	ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o ov_68.o ov_69.o 
# calculated text size for OV1
#                              ov_62.o    409
#                              ov_63.o    486
#                              ov_64.o    277
#                              ov_65.o   3235
#                              ov_66.o   1460
#                              ov_67.o    425
#                              ov_68.o    739
#                              ov_69.o    719
#                      File size sum =   7750
#           Effective corrected size =   7808
OV2=	kern_46.o kern_16.o 
# calculated text size for OV2
#                            kern_46.o   4882
#                            kern_16.o   2732
#                      File size sum =   7614
#           Effective corrected size =   7616
OV3=	kern_18.o 
# calculated text size for OV3
#                            kern_18.o   3746
#                      File size sum =   3746
#           Effective corrected size =   3776
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
