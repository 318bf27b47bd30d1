exit 0
stdout 5977 bytes
# gen-1-0015: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o mch_10.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    445
#                              mch_0.o    609
#                              mch_1.o    872
#                              mch_2.o    498
#                              mch_3.o    137
#                              mch_4.o   1049
#                              mch_5.o    571
#                              mch_6.o    493
#                              mch_7.o    758
#                              mch_8.o    300
#                              mch_9.o    600
#                             mch_10.o    664
#                               conf.o    652
#                             ioconf.o    598
#                      File size sum =   8246
#           Effective corrected size =   8256
BASE=	kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o kern_17.o \
	kern_18.o kern_19.o kern_20.o kern_22.o kern_23.o kern_24.o kern_25.o \
	kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o \
	kern_33.o kern_34.o kern_35.o kern_36.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_41.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o \
	kern_47.o kern_48.o kern_49.o kern_50.o kern_51.o kern_52.o kern_53.o \
	kern_54.o kern_55.o kern_56.o kern_57.o kern_58.o kern_59.o kern_60.o \
	kern_61.o kern_62.o 
# calculated text size for BASE
#                            kern_11.o     65
#                            kern_12.o    892
#                            kern_13.o   2005
#                            kern_14.o    867
#                            kern_15.o    135
#                            kern_16.o    205
#                            kern_17.o    633
#                            kern_18.o    716
#                            kern_19.o   1114
#                            kern_20.o   2506
#                            kern_22.o   1181
#                            kern_23.o    351
#                            kern_24.o   2993
#                            kern_25.o   1243
#                            kern_26.o    692
#                            kern_27.o    747
#                            kern_28.o    932
#                            kern_29.o    126
#                            kern_30.o    332
#                            kern_31.o   1656
#                            kern_32.o    910
#                            kern_33.o   1293
#                            kern_34.o      0
#                            kern_35.o    130
#                            kern_36.o   1049
#                            kern_37.o    367
#                            kern_38.o    248
#                            kern_39.o    734
#                            kern_40.o   1227
#                            kern_41.o    281
#                            kern_42.o   1888
#                            kern_43.o    741
#                            kern_44.o   1076
#                            kern_45.o    938
#                            kern_46.o    438
#                            kern_47.o    199
#                            kern_48.o    525
#                            kern_49.o    286
#                            kern_50.o    806
#                            kern_51.o    160
#                            kern_52.o    962
#                            kern_53.o   1257
#                            kern_54.o    604
#                            kern_55.o   2904
#                            kern_56.o   1083
#                            kern_57.o   1122
#                            kern_58.o    686
#                            kern_59.o   1673
#                            kern_60.o    273
#                            kern_61.o    301
#                            kern_62.o      0
#                      File size sum =  43552
#        Thunks of overlay functions =   1000
#           Effective corrected size =  56000
OV1=	kern_21.o 
# calculated text size for OV1
#                            kern_21.o   4721
#                      File size sum =   4721
#           Effective corrected size =   4736
OV2=	ov_63.o ov_64.o ov_65.o ov_66.o ov_67.o 
# calculated text size for OV2
#                              ov_63.o   1253
#                              ov_64.o   1195
#                              ov_65.o   1510
#                              ov_66.o   1051
#                              ov_67.o   2016
#                      File size sum =   7025
#           Effective corrected size =   7040
OV4=	ov_69.o ov_70.o ov_71.o ov_72.o ov_73.o ov_74.o ov_75.o 
# calculated text size for OV4
#                              ov_69.o    573
#                              ov_70.o   1011
#                              ov_71.o   2003
#                              ov_72.o    460
#                              ov_73.o   2305
#                              ov_74.o    312
#                              ov_75.o   1459
#                      File size sum =   8123
#           Effective corrected size =   8128
OV5=	ov_76.o ov_77.o ov_78.o 
# calculated text size for OV5
#                              ov_76.o   5437
#                              ov_77.o   1888
#                              ov_78.o    777
#                      File size sum =   8102
#           Effective corrected size =   8128
OV6=	ov_79.o ov_80.o ov_81.o ov_82.o ov_83.o ov_84.o ov_85.o ov_68.o 
# calculated text size for OV6
#                              ov_79.o    617
#                              ov_80.o   1066
#                              ov_81.o    296
#                              ov_82.o   1353
#                              ov_83.o    443
#                              ov_84.o    361
#                              ov_85.o   3003
#                              ov_68.o    125
#                      File size sum =   7264
#           Effective corrected size =   7296
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 223 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV3 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
