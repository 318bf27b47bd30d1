exit 0
stdout 8572 bytes
# gen-1-0020: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    239
#                              mch_0.o    214
#                              mch_1.o    211
#                              mch_2.o    371
#                              mch_3.o    636
#                              mch_4.o    431
#                              mch_5.o    531
#                              mch_6.o    546
#                              mch_7.o    490
#                              mch_8.o    402
#                              mch_9.o    699
#                             mch_10.o    100
#                               conf.o    242
#                             ioconf.o   1128
#                      File size sum =   6240
#           Effective corrected size =   6272
BASE=	kern_11.o kern_12.o kern_14.o kern_15.o kern_16.o kern_17.o kern_18.o \
	kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o 
# calculated text size for BASE
#                            kern_11.o   2131
#                            kern_12.o   1486
#                            kern_14.o   4709
#                            kern_15.o   1070
#                            kern_16.o   3877
#                            kern_17.o   1857
#                            kern_18.o   1620
#                            kern_19.o   2535
#                            kern_20.o   2103
#                            kern_21.o    412
#                            kern_22.o   2972
#                            kern_23.o   9309
#                            kern_24.o   3319
#                            kern_25.o    246
#                            kern_26.o   5143
#                            kern_27.o   1209
#                            kern_28.o   2678
#                      File size sum =  46676
#           Effective corrected size =  57152
OV1=	ov_29.o ov_30.o ov_32.o ov_33.o ov_34.o ov_35.o ov_36.o ov_37.o \
	ov_38.o 
# calculated text size for OV1
#                              ov_29.o   2163
#                              ov_30.o   2069
#                              ov_32.o    327
#                              ov_33.o    695
#                              ov_34.o    521
#                              ov_35.o    325
#                              ov_36.o   1355
#                              ov_37.o     42
#                              ov_38.o    554
#                      File size sum =   8051
#           Effective corrected size =   8064
OV2=	ov_39.o ov_40.o ov_41.o ov_42.o ov_43.o ov_44.o 
# calculated text size for OV2
#                              ov_39.o   3674
#                              ov_40.o    466
#                              ov_41.o   1231
#                              ov_42.o   1219
#                              ov_43.o    773
#                              ov_44.o    792
#                      File size sum =   8155
#           Effective corrected size =   8192
OV3=	ov_45.o ov_46.o ov_47.o ov_48.o kern_13.o ov_31.o 
# calculated text size for OV3
#                              ov_45.o      0
#                              ov_46.o    636
#                              ov_47.o   3059
#                              ov_48.o   1625
#                            kern_13.o    879
#                              ov_31.o    208
#                      File size sum =   6407
#           Effective corrected size =   6464
OV4=	ov_49.o 
# calculated text size for OV4
#                              ov_49.o   7627
#                      File size sum =   7627
#           Effective corrected size =   7680
OV5=	ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o ov_55.o ov_56.o ov_57.o 
# calculated text size for OV5
#                              ov_50.o     98
#                              ov_51.o   1567
#                              ov_52.o   1358
#                              ov_53.o   1139
#                              ov_54.o    356
#                              ov_55.o   2750
#                              ov_56.o    276
#                              ov_57.o    463
#                      File size sum =   8007
#           Effective corrected size =   8064
OV6=	ov_58.o ov_59.o ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o 
# calculated text size for OV6
#                              ov_58.o    474
#                              ov_59.o   1120
#                              ov_60.o   1708
#                              ov_61.o    289
#                              ov_62.o   2603
#                              ov_63.o    866
#                              ov_64.o    268
#                              ov_65.o    345
#                      File size sum =   7673
#           Effective corrected size =   7680
OV7=	ov_66.o ov_67.o ov_68.o ov_69.o ov_70.o ov_71.o ov_72.o 
# calculated text size for OV7
#                              ov_66.o   1217
#                              ov_67.o    839
#                              ov_68.o    602
#                              ov_69.o   1860
#                              ov_70.o   2150
#                              ov_71.o   1000
#                              ov_72.o    304
#                      File size sum =   7972
#           Effective corrected size =   8000
OV8=	ov_73.o ov_74.o 
# calculated text size for OV8
#                              ov_73.o    941
#                              ov_74.o   7171
#                      File size sum =   8112
#           Effective corrected size =   8128
OV9=	ov_75.o ov_76.o ov_77.o 
# calculated text size for OV9
#                              ov_75.o   2674
#                              ov_76.o   4259
#                              ov_77.o   1097
#                      File size sum =   8030
#           Effective corrected size =   8064
OV10=	ov_78.o ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o ov_84.o ov_85.o 
# calculated text size for OV10
#                              ov_78.o    566
#                              ov_79.o    239
#                              ov_80.o    739
#                              ov_81.o    482
#                              ov_82.o   4209
#                              ov_83.o    436
#                              ov_84.o    846
#                              ov_85.o    278
#                      File size sum =   7795
#           Effective corrected size =   7808
OV11=	ov_86.o ov_87.o ov_88.o ov_89.o ov_90.o 
# calculated text size for OV11
#                              ov_86.o    755
#                              ov_87.o   2251
#                              ov_88.o   1707
#                              ov_89.o   1731
#                              ov_90.o   1258
#                      File size sum =   7702
#           Effective corrected size =   7744
OV12=	ov_92.o ov_93.o ov_94.o ov_95.o ov_96.o ov_97.o 
# calculated text size for OV12
#                              ov_92.o    381
#                              ov_93.o    368
#                              ov_94.o    201
#                              ov_95.o    367
#                              ov_96.o   6386
#                              ov_97.o    244
#                      File size sum =   7947
#           Effective corrected size =   8000
OV13=	ov_91.o 
# calculated text size for OV13
#                              ov_91.o    557
#                      File size sum =    557
#           Effective corrected size =    576
OV14=	ov_98.o ov_99.o ov_100.o ov_101.o ov_102.o ov_103.o 
# calculated text size for OV14
#                              ov_98.o   2285
#                              ov_99.o    344
#                             ov_100.o   1880
#                             ov_101.o   1480
#                             ov_102.o   1744
#                             ov_103.o    422
#                      File size sum =   8155
#           Effective corrected size =   8192
OV15=	ov_104.o ov_105.o ov_106.o ov_107.o ov_108.o ov_109.o ov_110.o \
	ov_111.o 
# calculated text size for OV15
#                             ov_104.o   2067
#                             ov_105.o    724
#                             ov_106.o    467
#                             ov_107.o      0
#                             ov_108.o    408
#                             ov_109.o   2540
#                             ov_110.o    316
#                             ov_111.o    387
#                      File size sum =   6909
#           Effective corrected size =   6912
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
