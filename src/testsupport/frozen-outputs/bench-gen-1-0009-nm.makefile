exit 0
stdout 8400 bytes
# gen-1-0009: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    303
#                              mch_0.o    289
#                              mch_1.o    441
#                              mch_2.o    214
#                              mch_3.o    760
#                              mch_4.o    395
#                              mch_5.o      0
#                              mch_6.o    266
#                              mch_7.o    252
#                              mch_8.o    279
#                              mch_9.o    297
#                               conf.o    813
#                             ioconf.o    472
#                      File size sum =   4781
#           Effective corrected size =   4800
NCONF=	net_10.o net_11.o net_12.o net_13.o net_14.o net_15.o 
# calculated text size for NCONF
#                             net_10.o      0
#                             net_11.o    114
#                             net_12.o    442
#                             net_13.o    728
#                             net_14.o    892
#                             net_15.o    121
#                      File size sum =   2297
#           Effective corrected size =   2304
BASE=	kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o \
	kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o \
	kern_38.o kern_39.o kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o \
	kern_45.o kern_46.o kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o \
	kern_52.o kern_53.o kern_54.o 
# calculated text size for BASE
#                            kern_16.o   1912
#                            kern_17.o    197
#                            kern_18.o    289
#                            kern_19.o   2594
#                            kern_20.o    265
#                            kern_22.o    174
#                            kern_23.o    745
#                            kern_24.o    916
#                            kern_25.o    312
#                            kern_26.o    410
#                            kern_27.o   2192
#                            kern_28.o   1967
#                            kern_29.o   2650
#                            kern_30.o    655
#                            kern_31.o    345
#                            kern_32.o   1165
#                            kern_33.o   1045
#                            kern_34.o    238
#                            kern_35.o    627
#                            kern_36.o    549
#                            kern_37.o    716
#                            kern_38.o    332
#                            kern_39.o   3589
#                            kern_40.o    332
#                            kern_41.o  10137
#                            kern_42.o   1506
#                            kern_43.o    420
#                            kern_44.o    234
#                            kern_45.o    805
#                            kern_46.o    222
#                            kern_47.o   2514
#                            kern_48.o   2608
#                            kern_49.o    606
#                            kern_50.o   1077
#                            kern_51.o    295
#                            kern_52.o    159
#                            kern_53.o   1096
#                            kern_54.o    280
#                      File size sum =  46175
#        Thunks of overlay functions =   1960
#           Effective corrected size =  56576
OV2=	ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o 
# calculated text size for OV2
#                              ov_55.o   1703
#                              ov_56.o    687
#                              ov_57.o   2263
#                              ov_58.o   3098
#                              ov_59.o    234
#                      File size sum =   7985
#           Effective corrected size =   8000
OV3=	kern_21.o 
# calculated text size for OV3
#                            kern_21.o   4783
#                      File size sum =   4783
#           Effective corrected size =   4800
OV4=	ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o \
	ov_68.o 
# calculated text size for OV4
#                              ov_60.o    216
#                              ov_61.o    831
#                              ov_62.o    184
#                              ov_63.o   1840
#                              ov_64.o    993
#                              ov_65.o   2238
#                              ov_66.o   1250
#                              ov_67.o    337
#                              ov_68.o    223
#                      File size sum =   8112
#           Effective corrected size =   8128
OV5=	ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o ov_74.o ov_75.o ov_76.o 
# calculated text size for OV5
#                              ov_69.o   1353
#                              ov_70.o    710
#                              ov_71.o   1450
#                              ov_72.o    924
#                              ov_73.o    926
#                              ov_74.o    591
#                              ov_75.o   1293
#                              ov_76.o    565
#                      File size sum =   7812
#           Effective corrected size =   7872
OV6=	ov_77.o 
# calculated text size for OV6
#                              ov_77.o   8192
#                      File size sum =   8192
#           Effective corrected size =   8192
OV7=	ov_78.o ov_79.o 
# calculated text size for OV7
#                              ov_78.o   1023
#                              ov_79.o   6941
#                      File size sum =   7964
#           Effective corrected size =   8000
OV8=	ov_80.o ov_81.o ov_83.o 
# calculated text size for OV8
#                              ov_80.o   1929
#                              ov_81.o   3675
#                              ov_83.o   1898
#                      File size sum =   7502
#           Effective corrected size =   7552
OV10=	ov_84.o ov_85.o ov_86.o ov_87.o ov_88.o ov_89.o ov_90.o ov_91.o \
	ov_92.o ov_93.o 
# calculated text size for OV10
#                              ov_84.o    697
#                              ov_85.o    623
#                              ov_86.o    425
#                              ov_87.o   1100
#                              ov_88.o    747
#                              ov_89.o   2658
#                              ov_90.o   1256
#                              ov_91.o    173
#                              ov_92.o     47
#                              ov_93.o    368
#                      File size sum =   8094
#           Effective corrected size =   8128
OV11=	ov_94.o ov_95.o ov_96.o ov_97.o ov_98.o ov_82.o 
# calculated text size for OV11
#                              ov_94.o    322
#                              ov_95.o   3506
#                              ov_96.o   1709
#                              ov_97.o   1605
#                              ov_98.o      0
#                              ov_82.o    714
#                      File size sum =   7856
#           Effective corrected size =   7872
OV13=	ov_99.o ov_100.o ov_101.o ov_102.o ov_103.o 
# calculated text size for OV13
#                              ov_99.o    641
#                             ov_100.o    708
#                             ov_101.o    133
#                             ov_102.o   5794
#                             ov_103.o    607
#                      File size sum =   7883
#           Effective corrected size =   7936
OV14=	ov_104.o ov_105.o ov_106.o ov_107.o ov_108.o ov_109.o ov_110.o \
	ov_111.o ov_112.o ov_113.o 
# calculated text size for OV14
#                             ov_104.o   2869
#                             ov_105.o      0
#                             ov_106.o   1357
#                             ov_107.o    106
#                             ov_108.o    878
#                             ov_109.o    488
#                             ov_110.o    270
#                             ov_111.o    233
#                             ov_112.o    699
#                             ov_113.o    663
#                      File size sum =   7563
#           Effective corrected size =   7616
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 504 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV1 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV9 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV12 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
