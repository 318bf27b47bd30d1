exit 0
stdout 6319 bytes
# gen-1-0022: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    880
#                              mch_0.o    427
#                              mch_1.o    431
#                              mch_2.o    588
#                              mch_3.o   1395
#                              mch_4.o    567
#                              mch_5.o    323
#                              mch_6.o    358
#                              mch_7.o    640
#                              mch_8.o    637
#                               conf.o    513
#                             ioconf.o    607
#                      File size sum =   7366
#           Effective corrected size =   7424
BASE=	kern_9.o kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o \
	kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o \
	kern_23.o kern_24.o 
# calculated text size for BASE
#                             kern_9.o   2002
#                            kern_10.o   1431
#                            kern_11.o      0
#                            kern_12.o   8660
#                            kern_13.o   1325
#                            kern_14.o   1223
#                            kern_15.o   4765
#                            kern_16.o   1441
#                            kern_17.o      0
#                            kern_18.o   2576
#                            kern_19.o   4078
#                            kern_20.o   4305
#                            kern_21.o    215
#                            kern_22.o    456
#                            kern_23.o    690
#                            kern_24.o   2723
#                      File size sum =  35890
#           Effective corrected size =  47488
OV1=	ov_26.o ov_27.o ov_28.o ov_29.o 
# calculated text size for OV1
#                              ov_26.o   1338
#                              ov_27.o   1056
#                              ov_28.o   4770
#                              ov_29.o    810
#                      File size sum =   7974
#           Effective corrected size =   8000
OV2=	ov_30.o ov_31.o ov_32.o ov_33.o ov_34.o ov_35.o ov_36.o 
# calculated text size for OV2
#                              ov_30.o   1482
#                              ov_31.o    330
#                              ov_32.o    724
#                              ov_33.o    661
#                              ov_34.o   2547
#                              ov_35.o   1140
#                              ov_36.o   1215
#                      File size sum =   8099
#           Effective corrected size =   8128
OV3=	ov_37.o ov_38.o ov_39.o ov_25.o 
# calculated text size for OV3
#                              ov_37.o   2462
#                              ov_38.o   1025
#                              ov_39.o   4290
#                              ov_25.o    236
#                      File size sum =   8013
#           Effective corrected size =   8064
OV4=	ov_40.o ov_41.o ov_42.o ov_43.o ov_44.o ov_45.o 
# calculated text size for OV4
#                              ov_40.o   1278
#                              ov_41.o   2135
#                              ov_42.o    712
#                              ov_43.o   1874
#                              ov_44.o    540
#                              ov_45.o   1234
#                      File size sum =   7773
#           Effective corrected size =   7808
OV5=	ov_46.o ov_47.o ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o 
# calculated text size for OV5
#                              ov_46.o    287
#                              ov_47.o   1500
#                              ov_48.o    779
#                              ov_49.o      0
#                              ov_50.o    256
#                              ov_51.o   1725
#                              ov_52.o   2301
#                              ov_53.o    639
#                      File size sum =   7487
#           Effective corrected size =   7488
OV6=	ov_54.o ov_55.o 
# calculated text size for OV6
#                              ov_54.o    993
#                              ov_55.o   6666
#                      File size sum =   7659
#           Effective corrected size =   7680
OV7=	ov_56.o 
# calculated text size for OV7
#                              ov_56.o   7678
#                      File size sum =   7678
#           Effective corrected size =   7680
OV8=	ov_57.o ov_58.o ov_59.o ov_60.o ov_61.o ov_62.o 
# calculated text size for OV8
#                              ov_57.o   1931
#                              ov_58.o    295
#                              ov_59.o    571
#                              ov_60.o   2312
#                              ov_61.o   1457
#                              ov_62.o   1219
#                      File size sum =   7785
#           Effective corrected size =   7808
OV9=	ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o ov_68.o 
# calculated text size for OV9
#                              ov_63.o    744
#                              ov_64.o   4412
#                              ov_65.o   1278
#                              ov_66.o    276
#                              ov_67.o    467
#                              ov_68.o    812
#                      File size sum =   7989
#           Effective corrected size =   8000
OV10=	ov_70.o ov_71.o ov_72.o ov_73.o ov_69.o 
# calculated text size for OV10
#                              ov_70.o   1505
#                              ov_71.o   2441
#                              ov_72.o   3135
#                              ov_73.o    823
#                              ov_69.o    221
#                      File size sum =   8125
#           Effective corrected size =   8128
OV11=	ov_74.o ov_75.o ov_76.o 
# calculated text size for OV11
#                              ov_74.o   1417
#                              ov_75.o   1723
#                              ov_76.o   4757
#                      File size sum =   7897
#           Effective corrected size =   7936
OV12=	ov_77.o 
# calculated text size for OV12
#                              ov_77.o   7802
#                      File size sum =   7802
#           Effective corrected size =   7808
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 205 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: BASE is 47488 bytes, at or below the 49152 minimum: the kernel refuses a base segment of 48 KiB or less
