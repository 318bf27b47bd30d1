exit 0
stdout 6730 bytes
# gen-1-0000: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    327
#                              mch_0.o    378
#                              mch_1.o     61
#                              mch_2.o    296
#                              mch_3.o    484
#                              mch_4.o    173
#                              mch_5.o    121
#                              mch_6.o    113
#                              mch_7.o    115
#                              mch_8.o    247
#                              mch_9.o    504
#                             mch_10.o     99
#                               conf.o    226
#                             ioconf.o    142
#                      File size sum =   3286
#           Effective corrected size =   3328
BASE=	kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o kern_17.o \
	kern_18.o kern_19.o kern_20.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o \
	kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o \
	kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o 
# calculated text size for BASE
#                            kern_11.o    567
#                            kern_12.o    342
#                            kern_13.o   1606
#                            kern_14.o    792
#                            kern_15.o   1046
#                            kern_16.o    255
#                            kern_17.o   1092
#                            kern_18.o   1688
#                            kern_19.o      0
#                            kern_20.o   2193
#                            kern_22.o   1459
#                            kern_23.o   3017
#                            kern_24.o    589
#                            kern_25.o    527
#                            kern_26.o    872
#                            kern_27.o   1690
#                            kern_28.o   1253
#                            kern_29.o   1568
#                            kern_30.o   1655
#                            kern_31.o   2281
#                            kern_32.o   1119
#                            kern_33.o    462
#                            kern_34.o   2087
#                            kern_35.o    339
#                            kern_36.o    168
#                            kern_37.o    920
#                            kern_38.o    385
#                            kern_39.o    326
#                            kern_40.o    564
#                            kern_41.o   1284
#                            kern_42.o   3093
#                            kern_43.o   1079
#                            kern_44.o    488
#                            kern_45.o   1047
#                            kern_46.o    268
#                            kern_47.o   3412
#                            kern_48.o   1589
#                            kern_49.o   1341
#                            kern_50.o   1082
#                            kern_51.o   1755
#                      File size sum =  47300
#        Thunks of overlay functions =    920
#           Effective corrected size =  55680
OV1=	ov_52.o ov_53.o ov_54.o ov_55.o ov_56.o ov_57.o 
# calculated text size for OV1
#                              ov_52.o   1866
#                              ov_53.o    577
#                              ov_54.o      0
#                              ov_55.o   2257
#                              ov_56.o   1284
#                              ov_57.o    570
#                      File size sum =   6554
#           Effective corrected size =   6592
OV2=	ov_58.o 
# calculated text size for OV2
#                              ov_58.o   7865
#                      File size sum =   7865
#           Effective corrected size =   7872
OV3=	kern_21.o 
# calculated text size for OV3
#                            kern_21.o   5222
#                      File size sum =   5222
#           Effective corrected size =   5248
OV4=	
# calculated text size for OV4
#                      File size sum =      0
#           Effective corrected size =      0
OV6=	ov_59.o 
# calculated text size for OV6
#                              ov_59.o   7750
#                      File size sum =   7750
#           Effective corrected size =   7808
OV7=	ov_60.o ov_61.o ov_62.o ov_63.o ov_64.o ov_65.o ov_66.o 
# calculated text size for OV7
#                              ov_60.o   3092
#                              ov_61.o   1095
#                              ov_62.o    598
#                              ov_63.o    108
#                              ov_64.o    823
#                              ov_65.o   1258
#                              ov_66.o    671
#                      File size sum =   7645
#           Effective corrected size =   7680
OV8=	ov_67.o ov_68.o ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o 
# calculated text size for OV8
#                              ov_67.o   1047
#                              ov_68.o   1263
#                              ov_69.o    493
#                              ov_70.o    493
#                              ov_71.o    462
#                              ov_72.o   3390
#                              ov_73.o   1017
#                      File size sum =   8165
#           Effective corrected size =   8192
OV9=	ov_74.o 
# calculated text size for OV9
#                              ov_74.o   7856
#                      File size sum =   7856
#           Effective corrected size =   7872
OV10=	ov_75.o ov_76.o ov_78.o ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o \
	ov_84.o 
# calculated text size for OV10
#                              ov_75.o    265
#                              ov_76.o   1106
#                              ov_78.o   1276
#                              ov_79.o    612
#                              ov_80.o   1451
#                              ov_81.o    124
#                              ov_82.o   1523
#                              ov_83.o    735
#                              ov_84.o    951
#                      File size sum =   8043
#           Effective corrected size =   8064
OV11=	ov_85.o 
# calculated text size for OV11
#                              ov_85.o   8130
#                      File size sum =   8130
#           Effective corrected size =   8192
OV5=	ov_77.o 
# calculated text size for OV5
#                              ov_77.o    222
#                      File size sum =    222
#           Effective corrected size =    256
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 228 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV4 has no object files, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
