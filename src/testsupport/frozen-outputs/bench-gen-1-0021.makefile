exit 0
stdout 5385 bytes
# gen-1-0021: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    349
#                              mch_0.o    300
#                              mch_1.o    760
#                              mch_2.o    663
#                              mch_3.o    324
#                              mch_4.o     92
#                              mch_5.o    650
#                              mch_6.o    121
#                              mch_7.o    452
#                              mch_8.o    272
#                               conf.o    473
#                             ioconf.o    163
#                      File size sum =   4619
#           Effective corrected size =   4672
NCONF=	net_9.o net_10.o net_11.o net_12.o net_13.o net_14.o net_15.o 
# calculated text size for NCONF
#                              net_9.o    512
#                             net_10.o    284
#                             net_11.o    210
#                             net_12.o     69
#                             net_13.o    649
#                             net_14.o    305
#                             net_15.o    872
#                      File size sum =   2901
#           Effective corrected size =   2944
BASE=	kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o \
	kern_23.o kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o \
	kern_30.o kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o kern_36.o \
	kern_37.o kern_38.o kern_39.o kern_40.o kern_41.o kern_42.o kern_43.o \
	kern_44.o kern_45.o kern_46.o kern_47.o kern_48.o kern_49.o kern_50.o \
	kern_51.o kern_52.o 
# calculated text size for BASE
#                            kern_16.o      0
#                            kern_17.o    889
#                            kern_18.o   1244
#                            kern_19.o   2010
#                            kern_20.o   1117
#                            kern_21.o    284
#                            kern_22.o    437
#                            kern_23.o   1867
#                            kern_24.o    833
#                            kern_25.o    137
#                            kern_26.o   3655
#                            kern_27.o    535
#                            kern_28.o   2440
#                            kern_29.o    148
#                            kern_30.o    520
#                            kern_31.o    509
#                            kern_32.o    937
#                            kern_33.o    689
#                            kern_34.o   3859
#                            kern_35.o   2002
#                            kern_36.o    841
#                            kern_37.o   2084
#                            kern_38.o   1282
#                            kern_39.o    338
#                            kern_40.o    337
#                            kern_41.o    421
#                            kern_42.o    491
#                            kern_43.o   1269
#                            kern_44.o    965
#                            kern_45.o   2097
#                            kern_46.o    966
#                            kern_47.o    571
#                            kern_48.o   2916
#                            kern_49.o   3234
#                            kern_50.o   1325
#                            kern_51.o    768
#                            kern_52.o   3356
#                      File size sum =  47373
#           Effective corrected size =  56192
OV1=	ov_53.o ov_54.o ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o 
# calculated text size for OV1
#                              ov_53.o    821
#                              ov_54.o   3372
#                              ov_55.o    615
#                              ov_56.o    168
#                              ov_57.o    119
#                              ov_58.o   1992
#                              ov_59.o    239
#                      File size sum =   7326
#           Effective corrected size =   7360
OV2=	ov_60.o ov_61.o ov_62.o 
# calculated text size for OV2
#                              ov_60.o    460
#                              ov_61.o   3207
#                              ov_62.o   1325
#                      File size sum =   4992
#           Effective corrected size =   4992
OV3=	ov_63.o ov_64.o ov_65.o ov_66.o 
# calculated text size for OV3
#                              ov_63.o   1617
#                              ov_64.o    308
#                              ov_65.o   1366
#                              ov_66.o   2163
#                      File size sum =   5454
#           Effective corrected size =   5504
OV4=	ov_67.o ov_68.o 
# calculated text size for OV4
#                              ov_67.o   3915
#                              ov_68.o   2439
#                      File size sum =   6354
#           Effective corrected size =   6400
OV5=	ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o 
# calculated text size for OV5
#                              ov_69.o   1177
#                              ov_70.o    463
#                              ov_71.o    348
#                              ov_72.o   4498
#                              ov_73.o    349
#                      File size sum =   6835
#           Effective corrected size =   6848
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
