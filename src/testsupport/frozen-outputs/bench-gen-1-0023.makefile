exit 0
stdout 5332 bytes
# gen-1-0023: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    222
#                              mch_0.o    217
#                              mch_1.o    510
#                              mch_2.o    117
#                              mch_3.o    280
#                              mch_4.o    115
#                              mch_5.o    499
#                              mch_6.o    277
#                              mch_7.o    173
#                              mch_8.o    223
#                              mch_9.o    159
#                               conf.o     82
#                             ioconf.o    301
#                      File size sum =   3175
#           Effective corrected size =   3200
NCONF=	net_10.o net_11.o net_12.o net_13.o net_14.o net_15.o net_16.o 
# calculated text size for NCONF
#                             net_10.o    686
#                             net_11.o    418
#                             net_12.o    506
#                             net_13.o    221
#                             net_14.o    316
#                             net_15.o    176
#                             net_16.o     58
#                      File size sum =   2381
#           Effective corrected size =   2432
BASE=	kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o \
	kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o \
	kern_38.o kern_39.o kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o \
	kern_45.o kern_46.o kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o \
	kern_52.o kern_53.o kern_54.o kern_55.o kern_56.o kern_57.o kern_58.o \
	kern_59.o kern_60.o kern_61.o kern_62.o kern_63.o kern_64.o kern_66.o \
	kern_67.o kern_68.o kern_69.o kern_70.o kern_71.o 
# calculated text size for BASE
#                            kern_17.o   3326
#                            kern_18.o    503
#                            kern_19.o    889
#                            kern_20.o   1674
#                            kern_21.o    293
#                            kern_22.o    530
#                            kern_23.o   2520
#                            kern_24.o    907
#                            kern_25.o    934
#                            kern_26.o    660
#                            kern_27.o    404
#                            kern_28.o    956
#                            kern_29.o   1188
#                            kern_30.o    437
#                            kern_31.o    418
#                            kern_32.o    423
#                            kern_33.o    994
#                            kern_34.o    522
#                            kern_35.o   1049
#                            kern_36.o    628
#                            kern_37.o   2110
#                            kern_38.o   1150
#                            kern_39.o    532
#                            kern_40.o    991
#                            kern_41.o    994
#                            kern_42.o    187
#                            kern_43.o   1095
#                            kern_44.o   1189
#                            kern_45.o   2219
#                            kern_46.o    580
#                            kern_47.o   1097
#                            kern_48.o      0
#                            kern_49.o    207
#                            kern_50.o   1455
#                            kern_51.o    497
#                            kern_52.o    955
#                            kern_53.o   1243
#                            kern_54.o   1295
#                            kern_55.o    188
#                            kern_56.o    834
#                            kern_57.o    184
#                            kern_58.o   4004
#                            kern_59.o    346
#                            kern_60.o    616
#                            kern_61.o    554
#                            kern_62.o   1419
#                            kern_63.o    193
#                            kern_64.o   1221
#                            kern_66.o    800
#                            kern_67.o    723
#                            kern_68.o    281
#                            kern_69.o   1137
#                            kern_70.o    293
#                            kern_71.o     64
#                      File size sum =  49908
#           Effective corrected size =  57344
OV1=	ov_72.o ov_73.o 
# calculated text size for OV1
#                              ov_72.o   1627
#                              ov_73.o   5580
#                      File size sum =   7207
#           Effective corrected size =   7232
OV2=	ov_74.o ov_75.o ov_76.o 
# calculated text size for OV2
#                              ov_74.o    455
#                              ov_75.o   4333
#                              ov_76.o   2796
#                      File size sum =   7584
#           Effective corrected size =   7616
OV3=	kern_65.o 
# calculated text size for OV3
#                            kern_65.o   5964
#                      File size sum =   5964
#           Effective corrected size =   6016
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
