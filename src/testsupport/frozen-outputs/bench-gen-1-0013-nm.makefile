exit 0
stdout 9231 bytes
# gen-1-0013: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    453
#                              mch_0.o    172
#                              mch_1.o    337
#                              mch_2.o    167
#                              mch_3.o    477
#                              mch_4.o    538
#                              mch_5.o    239
#                              mch_6.o    203
#                              mch_7.o    302
#                              mch_8.o    158
#                              mch_9.o    234
#                             mch_10.o    461
#                               conf.o    664
#                             ioconf.o    183
#                      File size sum =   4588
#           Effective corrected size =   4608
BASE=	kern_11.o kern_13.o kern_14.o kern_15.o kern_16.o kern_17.o kern_18.o \
	kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o \
	kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o \
	kern_47.o 
# calculated text size for BASE
#                            kern_11.o    331
#                            kern_13.o   1448
#                            kern_14.o   1258
#                            kern_15.o      0
#                            kern_16.o    526
#                            kern_17.o   1007
#                            kern_18.o    994
#                            kern_19.o   4959
#                            kern_20.o    904
#                            kern_21.o    665
#                            kern_22.o    820
#                            kern_23.o   1433
#                            kern_24.o    693
#                            kern_25.o   2385
#                            kern_26.o    438
#                            kern_27.o    376
#                            kern_28.o   1067
#                            kern_29.o   1048
#                            kern_30.o   1207
#                            kern_31.o    943
#                            kern_32.o    718
#                            kern_33.o    533
#                            kern_34.o   5383
#                            kern_35.o    429
#                            kern_36.o   1882
#                            kern_37.o   1645
#                            kern_38.o   1151
#                            kern_39.o   1257
#                            kern_40.o    337
#                            kern_41.o    976
#                            kern_42.o   1011
#                            kern_43.o   1753
#                            kern_44.o    865
#                            kern_45.o    332
#                            kern_46.o   3260
#                            kern_47.o   1423
#                      File size sum =  45457
#        Thunks of overlay functions =   2336
#           Effective corrected size =  56512
OV2=	ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o 
# calculated text size for OV2
#                              ov_48.o    745
#                              ov_49.o    905
#                              ov_50.o    118
#                              ov_51.o   1242
#                              ov_52.o    863
#                              ov_53.o   2809
#                              ov_54.o   1151
#                      File size sum =   7833
#           Effective corrected size =   7872
OV3=	ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o ov_60.o ov_61.o ov_62.o 
# calculated text size for OV3
#                              ov_55.o    765
#                              ov_56.o    347
#                              ov_57.o   1304
#                              ov_58.o   1267
#                              ov_59.o    630
#                              ov_60.o   1695
#                              ov_61.o    960
#                              ov_62.o    963
#                      File size sum =   7931
#           Effective corrected size =   7936
OV4=	ov_63.o ov_64.o ov_65.o 
# calculated text size for OV4
#                              ov_63.o   1198
#                              ov_64.o   3116
#                              ov_65.o   3821
#                      File size sum =   8135
#           Effective corrected size =   8192
OV5=	ov_66.o ov_67.o ov_68.o ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o \
	ov_74.o ov_75.o 
# calculated text size for OV5
#                              ov_66.o    611
#                              ov_67.o    593
#                              ov_68.o    129
#                              ov_69.o    387
#                              ov_70.o    449
#                              ov_71.o   1281
#                              ov_72.o    903
#                              ov_73.o   2938
#                              ov_74.o    232
#                              ov_75.o    301
#                      File size sum =   7824
#           Effective corrected size =   7872
OV6=	ov_76.o ov_77.o ov_78.o ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o \
	ov_84.o ov_85.o 
# calculated text size for OV6
#                              ov_76.o    474
#                              ov_77.o    177
#                              ov_78.o   3347
#                              ov_79.o    404
#                              ov_80.o    477
#                              ov_81.o    423
#                              ov_82.o    347
#                              ov_83.o   1814
#                              ov_84.o     72
#                              ov_85.o    373
#                      File size sum =   7908
#           Effective corrected size =   7936
OV7=	ov_86.o ov_87.o ov_88.o ov_89.o ov_90.o 
# calculated text size for OV7
#                              ov_86.o   1652
#                              ov_87.o   1439
#                              ov_88.o   2682
#                              ov_89.o   1006
#                              ov_90.o    963
#                      File size sum =   7742
#           Effective corrected size =   7744
OV8=	ov_91.o ov_92.o ov_93.o ov_94.o ov_95.o ov_96.o ov_97.o 
# calculated text size for OV8
#                              ov_91.o   3601
#                              ov_92.o   1486
#                              ov_93.o    169
#                              ov_94.o   1029
#                              ov_95.o    418
#                              ov_96.o    270
#                              ov_97.o    771
#                      File size sum =   7744
#           Effective corrected size =   7744
OV9=	ov_98.o ov_99.o ov_100.o ov_101.o ov_102.o 
# calculated text size for OV9
#                              ov_98.o    723
#                              ov_99.o   1346
#                             ov_100.o   1897
#                             ov_101.o   2444
#                             ov_102.o   1593
#                      File size sum =   8003
#           Effective corrected size =   8064
OV10=	ov_103.o ov_104.o ov_105.o ov_106.o ov_107.o ov_108.o ov_109.o \
	ov_110.o 
# calculated text size for OV10
#                             ov_103.o    701
#                             ov_104.o    508
#                             ov_105.o   1414
#                             ov_106.o    457
#                             ov_107.o   2241
#                             ov_108.o   1848
#                             ov_109.o    258
#                             ov_110.o    388
#                      File size sum =   7815
#           Effective corrected size =   7872
OV11=	ov_111.o ov_112.o ov_113.o ov_114.o ov_115.o ov_116.o 
# calculated text size for OV11
#                             ov_111.o   2225
#                             ov_112.o    727
#                             ov_113.o    424
#                             ov_114.o    861
#                             ov_115.o    283
#                             ov_116.o   3539
#                      File size sum =   8059
#           Effective corrected size =   8064
OV13=	ov_117.o ov_118.o ov_120.o 
# calculated text size for OV13
#                             ov_117.o   5950
#                             ov_118.o   1055
#                             ov_120.o    668
#                      File size sum =   7673
#           Effective corrected size =   7680
OV14=	ov_121.o ov_122.o ov_123.o ov_124.o ov_125.o ov_126.o ov_119.o 
# calculated text size for OV14
#                             ov_121.o    463
#                             ov_122.o    442
#                             ov_123.o   1107
#                             ov_124.o      0
#                             ov_125.o   4452
#                             ov_126.o    692
#                             ov_119.o    590
#                      File size sum =   7746
#           Effective corrected size =   7808
OV1=	kern_12.o 
# calculated text size for OV1
#                            kern_12.o   4150
#                      File size sum =   4150
#           Effective corrected size =   4160
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 224 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV12 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
