exit 0
stdout 7940 bytes
# gen-1-0010: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    247
#                              mch_0.o    156
#                              mch_1.o      0
#                              mch_2.o     94
#                              mch_3.o     88
#                              mch_4.o    132
#                              mch_5.o    286
#                              mch_6.o    108
#                              mch_7.o    825
#                              mch_8.o    347
#                              mch_9.o    262
#                             mch_10.o    259
#                               conf.o     68
#                             ioconf.o    111
#                      File size sum =   2983
#           Effective corrected size =   3008
BASE=	kern_11.o kern_13.o kern_14.o kern_15.o kern_16.o kern_17.o kern_18.o \
	kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o \
	kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o 
# calculated text size for BASE
#                            kern_11.o    668
#                            kern_13.o   4022
#                            kern_14.o    548
#                            kern_15.o   3313
#                            kern_16.o    920
#                            kern_17.o    512
#                            kern_18.o    455
#                            kern_19.o    442
#                            kern_20.o   1856
#                            kern_21.o   1192
#                            kern_22.o   1171
#                            kern_23.o   1599
#                            kern_24.o   1701
#                            kern_25.o   1451
#                            kern_26.o   3147
#                            kern_27.o    616
#                            kern_28.o   1571
#                            kern_29.o   2007
#                            kern_30.o    636
#                            kern_31.o   3629
#                            kern_32.o    733
#                            kern_33.o   1836
#                            kern_34.o   6174
#                            kern_35.o   2240
#                            kern_36.o    584
#                            kern_37.o    339
#                            kern_38.o    361
#                            kern_39.o   2650
#                            kern_40.o   1080
#                      File size sum =  47453
#        Thunks of overlay functions =   2208
#           Effective corrected size =  55872
OV1=	ov_41.o ov_42.o ov_43.o ov_44.o ov_45.o ov_46.o ov_47.o 
# calculated text size for OV1
#                              ov_41.o   1889
#                              ov_42.o   2638
#                              ov_43.o    280
#                              ov_44.o    780
#                              ov_45.o    606
#                              ov_46.o   1034
#                              ov_47.o    822
#                      File size sum =   8049
#           Effective corrected size =   8064
OV2=	ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o 
# calculated text size for OV2
#                              ov_48.o    498
#                              ov_49.o    297
#                              ov_50.o   1985
#                              ov_51.o    408
#                              ov_52.o   1467
#                              ov_53.o   3137
#                              ov_54.o    333
#                      File size sum =   8125
#           Effective corrected size =   8128
OV3=	ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o 
# calculated text size for OV3
#                              ov_55.o   1094
#                              ov_56.o   2170
#                              ov_57.o    634
#                              ov_58.o   1966
#                              ov_59.o   1768
#                      File size sum =   7632
#           Effective corrected size =   7680
OV4=	ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o 
# calculated text size for OV4
#                              ov_60.o      0
#                              ov_61.o    988
#                              ov_62.o    865
#                              ov_63.o    341
#                              ov_64.o   1554
#                              ov_65.o   1278
#                              ov_66.o    400
#                      File size sum =   5426
#           Effective corrected size =   5440
OV5=	ov_67.o ov_68.o 
# calculated text size for OV5
#                              ov_67.o   4379
#                              ov_68.o   3426
#                      File size sum =   7805
#           Effective corrected size =   7808
OV6=	ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o ov_74.o ov_75.o 
# calculated text size for OV6
#                              ov_69.o    431
#                              ov_70.o   1299
#                              ov_71.o   1400
#                              ov_72.o    338
#                              ov_73.o    165
#                              ov_74.o   3546
#                              ov_75.o    748
#                      File size sum =   7927
#           Effective corrected size =   7936
OV7=	ov_76.o ov_77.o ov_78.o ov_79.o ov_80.o ov_82.o ov_83.o ov_84.o 
# calculated text size for OV7
#                              ov_76.o   3487
#                              ov_77.o    443
#                              ov_78.o    305
#                              ov_79.o     52
#                              ov_80.o    376
#                              ov_82.o    337
#                              ov_83.o   2633
#                              ov_84.o    436
#                      File size sum =   8069
#           Effective corrected size =   8128
OV8=	ov_85.o ov_86.o ov_87.o 
# calculated text size for OV8
#                              ov_85.o    978
#                              ov_86.o   4196
#                              ov_87.o   2207
#                      File size sum =   7381
#           Effective corrected size =   7424
OV9=	ov_89.o ov_90.o ov_81.o 
# calculated text size for OV9
#                              ov_89.o   6571
#                              ov_90.o   1059
#                              ov_81.o    124
#                      File size sum =   7754
#           Effective corrected size =   7808
OV10=	ov_91.o ov_92.o ov_93.o 
# calculated text size for OV10
#                              ov_91.o   4833
#                              ov_92.o   1444
#                              ov_93.o   1381
#                      File size sum =   7658
#           Effective corrected size =   7680
OV11=	ov_94.o ov_95.o ov_96.o ov_97.o ov_98.o 
# calculated text size for OV11
#                              ov_94.o   4252
#                              ov_95.o    657
#                              ov_96.o   1438
#                              ov_97.o   1469
#                              ov_98.o    150
#                      File size sum =   7966
#           Effective corrected size =   8000
OV12=	ov_99.o ov_100.o ov_101.o ov_102.o ov_103.o 
# calculated text size for OV12
#                              ov_99.o   5291
#                             ov_100.o   1281
#                             ov_101.o   1068
#                             ov_102.o    206
#                             ov_103.o    258
#                      File size sum =   8104
#           Effective corrected size =   8128
OV13=	kern_12.o ov_88.o 
# calculated text size for OV13
#                            kern_12.o   5891
#                              ov_88.o    888
#                      File size sum =   6779
#           Effective corrected size =   6784
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
