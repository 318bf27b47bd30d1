exit 0
stdout 8968 bytes
# gen-1-0017: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o conf.o \
	ioconf.o 
# calculated text size for CONF
#                                scb.o    625
#                              mch_0.o    882
#                              mch_1.o    547
#                              mch_2.o   1424
#                              mch_3.o    406
#                              mch_4.o    575
#                              mch_5.o    153
#                               conf.o    264
#                             ioconf.o    287
#                      File size sum =   5163
#           Effective corrected size =   5184
NCONF=	net_6.o net_7.o net_8.o net_9.o 
# calculated text size for NCONF
#                              net_6.o    258
#                              net_7.o    540
#                              net_8.o    169
#                              net_9.o    510
#                      File size sum =   1477
#           Effective corrected size =   1536
BASE=	kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o \
	kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o \
	kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o \
	kern_38.o kern_39.o kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o \
	kern_45.o kern_46.o kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o \
	kern_52.o 
# calculated text size for BASE
#                            kern_10.o    439
#                            kern_11.o    378
#                            kern_12.o   1395
#                            kern_13.o    258
#                            kern_14.o   1152
#                            kern_15.o    759
#                            kern_16.o    534
#                            kern_17.o   3020
#                            kern_18.o    967
#                            kern_19.o    746
#                            kern_20.o  12460
#                            kern_21.o   1313
#                            kern_22.o    653
#                            kern_23.o    590
#                            kern_24.o   2404
#                            kern_25.o    512
#                            kern_26.o    333
#                            kern_27.o      0
#                            kern_28.o      0
#                            kern_29.o    415
#                            kern_30.o    777
#                            kern_31.o    456
#                            kern_32.o    717
#                            kern_33.o    978
#                            kern_34.o    121
#                            kern_35.o    353
#                            kern_36.o   1014
#                            kern_37.o   1482
#                            kern_38.o   1929
#                            kern_39.o    921
#                            kern_40.o    286
#                            kern_41.o    791
#                            kern_42.o    806
#                            kern_43.o    622
#                            kern_44.o   1251
#                            kern_45.o    222
#                            kern_46.o   1067
#                            kern_47.o   1580
#                            kern_48.o    799
#                            kern_49.o    606
#                            kern_50.o    647
#                            kern_51.o    903
#                            kern_52.o   1247
#                      File size sum =  47903
#           Effective corrected size =  57280
OV1=	ov_54.o ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o ov_60.o ov_61.o \
	ov_62.o ov_63.o kern_53.o 
# calculated text size for OV1
#                              ov_54.o    137
#                              ov_55.o    290
#                              ov_56.o    476
#                              ov_57.o   2480
#                              ov_58.o   2276
#                              ov_59.o    207
#                              ov_60.o    128
#                              ov_61.o    115
#                              ov_62.o   1615
#                              ov_63.o    105
#                            kern_53.o    163
#                      File size sum =   7992
#           Effective corrected size =   8000
OV2=	ov_64.o ov_65.o ov_66.o ov_67.o ov_68.o ov_69.o ov_70.o ov_71.o \
	ov_72.o ov_73.o 
# calculated text size for OV2
#                              ov_64.o   1178
#                              ov_65.o    803
#                              ov_66.o    434
#                              ov_67.o    536
#                              ov_68.o   1528
#                              ov_69.o   1411
#                              ov_70.o    628
#                              ov_71.o    280
#                              ov_72.o    338
#                              ov_73.o    663
#                      File size sum =   7799
#           Effective corrected size =   7808
OV3=	ov_74.o ov_75.o ov_76.o ov_77.o ov_78.o 
# calculated text size for OV3
#                              ov_74.o   1864
#                              ov_75.o   1886
#                              ov_76.o   1291
#                              ov_77.o    907
#                              ov_78.o   1683
#                      File size sum =   7631
#           Effective corrected size =   7680
OV4=	ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o ov_84.o ov_85.o ov_86.o \
	ov_87.o 
# calculated text size for OV4
#                              ov_79.o    149
#                              ov_80.o    225
#                              ov_81.o   2335
#                              ov_82.o   2563
#                              ov_83.o    310
#                              ov_84.o    947
#                              ov_85.o    245
#                              ov_86.o    718
#                              ov_87.o    300
#                      File size sum =   7792
#           Effective corrected size =   7808
OV5=	ov_88.o ov_90.o ov_91.o ov_92.o ov_93.o ov_94.o ov_95.o ov_96.o \
	ov_97.o 
# calculated text size for OV5
#                              ov_88.o   2483
#                              ov_90.o    517
#                              ov_91.o    359
#                              ov_92.o   1188
#                              ov_93.o    498
#                              ov_94.o   1457
#                              ov_95.o    229
#                              ov_96.o    462
#                              ov_97.o    848
#                      File size sum =   8041
#           Effective corrected size =   8064
OV6=	ov_98.o ov_99.o ov_100.o ov_101.o ov_102.o ov_103.o ov_104.o ov_105.o \
	ov_106.o ov_107.o ov_89.o 
# calculated text size for OV6
#                              ov_98.o    351
#                              ov_99.o    530
#                             ov_100.o   1493
#                             ov_101.o     90
#                             ov_102.o    133
#                             ov_103.o   1643
#                             ov_104.o    186
#                             ov_105.o    864
#                             ov_106.o    241
#                             ov_107.o   2149
#                              ov_89.o    165
#                      File size sum =   7845
#           Effective corrected size =   7872
OV7=	ov_108.o ov_109.o ov_110.o 
# calculated text size for OV7
#                             ov_108.o   2385
#                             ov_109.o   1656
#                             ov_110.o   3759
#                      File size sum =   7800
#           Effective corrected size =   7808
OV8=	ov_111.o 
# calculated text size for OV8
#                             ov_111.o   8124
#                      File size sum =   8124
#           Effective corrected size =   8128
OV9=	ov_112.o ov_113.o ov_114.o ov_115.o 
# calculated text size for OV9
#                             ov_112.o   1600
#                             ov_113.o   3064
#                             ov_114.o   2942
#                             ov_115.o    538
#                      File size sum =   8144
#           Effective corrected size =   8192
OV10=	ov_116.o ov_117.o ov_118.o ov_119.o ov_120.o ov_121.o ov_122.o 
# calculated text size for OV10
#                             ov_116.o   3901
#                             ov_117.o    694
#                             ov_118.o    516
#                             ov_119.o      0
#                             ov_120.o    513
#                             ov_121.o    994
#                             ov_122.o     69
#                      File size sum =   6687
#           Effective corrected size =   6720
OV11=	ov_123.o ov_124.o 
# calculated text size for OV11
#                             ov_123.o   6085
#                             ov_124.o   1712
#                      File size sum =   7797
#           Effective corrected size =   7808
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
