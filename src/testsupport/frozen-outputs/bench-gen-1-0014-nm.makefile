exit 0
stdout 8232 bytes
# gen-1-0014: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o mch_11.o mch_12.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    757
#                              mch_0.o    195
#                              mch_1.o   1206
#                              mch_2.o    610
#                              mch_3.o    431
#                              mch_4.o    391
#                              mch_5.o    664
#                              mch_6.o    137
#                              mch_7.o    736
#                              mch_8.o    252
#                              mch_9.o    154
#                             mch_10.o      0
#                             mch_11.o    352
#                             mch_12.o   1044
#                               conf.o   1482
#                             ioconf.o    166
#                      File size sum =   8577
#           Effective corrected size =   8640
NCONF=	net_13.o net_14.o net_15.o net_16.o net_17.o net_18.o net_19.o 
# calculated text size for NCONF
#                             net_13.o    806
#                             net_14.o    745
#                             net_15.o    534
#                             net_16.o    872
#                             net_17.o    632
#                             net_18.o    109
#                             net_19.o    146
#                      File size sum =   3844
#           Effective corrected size =   3904
BASE=	kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o kern_26.o \
	kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o kern_33.o \
	kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o kern_40.o \
	kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o kern_47.o \
	kern_48.o kern_49.o kern_50.o kern_51.o kern_52.o kern_53.o kern_54.o \
	kern_55.o kern_57.o kern_58.o kern_59.o 
# calculated text size for BASE
#                            kern_20.o   3096
#                            kern_21.o    964
#                            kern_22.o    730
#                            kern_23.o    387
#                            kern_24.o    705
#                            kern_25.o    217
#                            kern_26.o    833
#                            kern_27.o    368
#                            kern_28.o   1078
#                            kern_29.o    823
#                            kern_30.o    945
#                            kern_31.o   1095
#                            kern_32.o   1341
#                            kern_33.o    583
#                            kern_34.o   2137
#                            kern_35.o    914
#                            kern_36.o    562
#                            kern_37.o   3221
#                            kern_38.o    189
#                            kern_39.o   2768
#                            kern_40.o    114
#                            kern_41.o    549
#                            kern_42.o   2703
#                            kern_43.o    505
#                            kern_44.o    491
#                            kern_45.o    234
#                            kern_46.o     40
#                            kern_47.o   2545
#                            kern_48.o   1369
#                            kern_49.o   1504
#                            kern_50.o    373
#                            kern_51.o   1294
#                            kern_52.o   1069
#                            kern_53.o    620
#                            kern_54.o   1139
#                            kern_55.o    713
#                            kern_57.o    359
#                            kern_58.o    825
#                            kern_59.o   2098
#                      File size sum =  41500
#        Thunks of overlay functions =   1720
#           Effective corrected size =  56064
OV3=	ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o 
# calculated text size for OV3
#                              ov_60.o    896
#                              ov_61.o    482
#                              ov_62.o   1004
#                              ov_63.o   1944
#                              ov_64.o    380
#                              ov_65.o    203
#                              ov_66.o    395
#                              ov_67.o    129
#                      File size sum =   5433
#           Effective corrected size =   5440
OV4=	ov_68.o 
# calculated text size for OV4
#                              ov_68.o   6943
#                      File size sum =   6943
#           Effective corrected size =   6976
OV5=	ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o 
# calculated text size for OV5
#                              ov_69.o   1665
#                              ov_70.o    953
#                              ov_71.o   1308
#                              ov_72.o   1244
#                              ov_73.o    743
#                      File size sum =   5913
#           Effective corrected size =   5952
OV6=	ov_74.o ov_75.o ov_76.o ov_77.o 
# calculated text size for OV6
#                              ov_74.o   4433
#                              ov_75.o   2179
#                              ov_76.o    589
#                              ov_77.o    851
#                      File size sum =   8052
#           Effective corrected size =   8064
OV7=	ov_78.o ov_79.o ov_80.o ov_81.o ov_82.o 
# calculated text size for OV7
#                              ov_78.o   2100
#                              ov_79.o   1485
#                              ov_80.o   1522
#                              ov_81.o   1094
#                              ov_82.o    849
#                      File size sum =   7050
#           Effective corrected size =   7104
OV8=	ov_83.o ov_84.o ov_85.o ov_86.o ov_87.o ov_88.o 
# calculated text size for OV8
#                              ov_83.o    727
#                              ov_84.o   1131
#                              ov_85.o   2061
#                              ov_86.o   1655
#                              ov_87.o    423
#                              ov_88.o    665
#                      File size sum =   6662
#           Effective corrected size =   6720
OV9=	ov_89.o ov_90.o ov_91.o ov_92.o 
# calculated text size for OV9
#                              ov_89.o   1333
#                              ov_90.o   1169
#                              ov_91.o   3124
#                              ov_92.o   1778
#                      File size sum =   7404
#           Effective corrected size =   7424
OV10=	ov_93.o ov_94.o ov_95.o ov_96.o ov_97.o ov_98.o ov_99.o ov_100.o 
# calculated text size for OV10
#                              ov_93.o    922
#                              ov_94.o    777
#                              ov_95.o    182
#                              ov_96.o    289
#                              ov_97.o     49
#                              ov_98.o    860
#                              ov_99.o   1428
#                             ov_100.o   1410
#                      File size sum =   5917
#           Effective corrected size =   5952
OV11=	kern_56.o 
# calculated text size for OV11
#                            kern_56.o   5176
#                      File size sum =   5176
#           Effective corrected size =   5184
OV12=	ov_101.o ov_102.o ov_103.o 
# calculated text size for OV12
#                             ov_101.o   2104
#                             ov_102.o   1876
#                             ov_103.o   2471
#                      File size sum =   6451
#           Effective corrected size =   6464
OV13=	ov_104.o ov_105.o ov_106.o ov_107.o ov_108.o ov_109.o ov_110.o 
# calculated text size for OV13
#                             ov_104.o   1315
#                             ov_105.o    620
#                             ov_106.o   1104
#                             ov_107.o    423
#                             ov_108.o    623
#                             ov_109.o    405
#                             ov_110.o   1087
#                      File size sum =   5577
#           Effective corrected size =   5632
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 351 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV1 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV2 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
