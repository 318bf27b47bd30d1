exit 0
stdout 7039 bytes
# gen-1-0007: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o mch_11.o mch_12.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    236
#                              mch_0.o    528
#                              mch_1.o    304
#                              mch_2.o    121
#                              mch_3.o    102
#                              mch_4.o    223
#                              mch_5.o    150
#                              mch_6.o    315
#                              mch_7.o    282
#                              mch_8.o    188
#                              mch_9.o     41
#                             mch_10.o    128
#                             mch_11.o    577
#                             mch_12.o    279
#                               conf.o    367
#                             ioconf.o    111
#                      File size sum =   3952
#           Effective corrected size =   3968
NCONF=	net_13.o net_14.o net_15.o net_16.o 
# calculated text size for NCONF
#                             net_13.o    743
#                             net_14.o    816
#                             net_15.o    206
#                             net_16.o    340
#                      File size sum =   2105
#           Effective corrected size =   2112
BASE=	kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o kern_31.o \
	kern_32.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o \
	kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o kern_52.o kern_53.o \
	kern_54.o kern_55.o kern_56.o kern_57.o kern_58.o kern_59.o kern_60.o \
	kern_61.o kern_62.o 
# calculated text size for BASE
#                            kern_17.o   1261
#                            kern_18.o   3433
#                            kern_19.o      0
#                            kern_20.o    346
#                            kern_21.o    228
#                            kern_22.o    287
#                            kern_23.o    731
#                            kern_24.o   1127
#                            kern_25.o   1668
#                            kern_26.o    811
#                            kern_27.o    949
#                            kern_28.o    301
#                            kern_29.o    825
#                            kern_31.o      0
#                            kern_32.o    511
#                            kern_34.o    841
#                            kern_35.o    761
#                            kern_36.o    527
#                            kern_37.o   2573
#                            kern_38.o   1471
#                            kern_39.o    297
#                            kern_40.o    692
#                            kern_41.o   3083
#                            kern_42.o   1586
#                            kern_43.o    552
#                            kern_44.o    381
#                            kern_45.o    986
#                            kern_46.o   1266
#                            kern_47.o   2603
#                            kern_48.o   1599
#                            kern_49.o   1401
#                            kern_50.o    321
#                            kern_51.o    196
#                            kern_52.o    989
#                            kern_53.o   3800
#                            kern_54.o   3691
#                            kern_55.o    278
#                            kern_56.o    279
#                            kern_57.o   1507
#                            kern_58.o    127
#                            kern_59.o   1968
#                            kern_60.o    691
#                            kern_61.o   1033
#                            kern_62.o    840
#                      File size sum =  48817
#           Effective corrected size =  57024
OV1=	ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o ov_69.o 
# calculated text size for OV1
#                              ov_63.o   1361
#                              ov_64.o   1466
#                              ov_65.o   1001
#                              ov_66.o    229
#                              ov_67.o    418
#                              ov_69.o   3608
#                      File size sum =   8083
#           Effective corrected size =   8128
OV2=	ov_70.o ov_71.o ov_72.o ov_73.o ov_74.o ov_75.o ov_76.o ov_77.o \
	ov_68.o 
# calculated text size for OV2
#                              ov_70.o   1835
#                              ov_71.o    164
#                              ov_72.o    382
#                              ov_73.o   1740
#                              ov_74.o    782
#                              ov_75.o    694
#                              ov_76.o    404
#                              ov_77.o   1008
#                              ov_68.o    162
#                      File size sum =   7171
#           Effective corrected size =   7232
OV3=	ov_78.o ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o ov_84.o 
# calculated text size for OV3
#                              ov_78.o    372
#                              ov_79.o   1066
#                              ov_80.o    274
#                              ov_81.o    608
#                              ov_82.o   4794
#                              ov_83.o     93
#                              ov_84.o    800
#                      File size sum =   8007
#           Effective corrected size =   8064
OV4=	ov_85.o ov_86.o ov_87.o ov_88.o ov_89.o ov_90.o 
# calculated text size for OV4
#                              ov_85.o   1569
#                              ov_86.o    923
#                              ov_87.o   2162
#                              ov_88.o    583
#                              ov_89.o    712
#                              ov_90.o   1550
#                      File size sum =   7499
#           Effective corrected size =   7552
OV5=	ov_91.o 
# calculated text size for OV5
#                              ov_91.o   8146
#                      File size sum =   8146
#           Effective corrected size =   8192
OV7=	ov_92.o ov_93.o ov_94.o ov_95.o ov_96.o 
# calculated text size for OV7
#                              ov_92.o    497
#                              ov_93.o   2812
#                              ov_94.o   2073
#                              ov_95.o    522
#                              ov_96.o   1913
#                      File size sum =   7817
#           Effective corrected size =   7872
OV6=	kern_33.o 
# calculated text size for OV6
#                            kern_33.o   7833
#                      File size sum =   7833
#           Effective corrected size =   7872
OV8=	kern_30.o 
# calculated text size for OV8
#                            kern_30.o   6958
#                      File size sum =   6958
#           Effective corrected size =   6976
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
