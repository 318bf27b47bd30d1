exit 0
stdout 4041 bytes
# gen-1-0018: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    669
#                              mch_0.o    919
#                              mch_1.o    918
#                              mch_2.o    121
#                              mch_3.o    237
#                              mch_4.o    363
#                              mch_5.o   1213
#                              mch_6.o      0
#                              mch_7.o    387
#                               conf.o    796
#                             ioconf.o    856
#                      File size sum =   6479
#           Effective corrected size =   6528
BASE=	kern_8.o kern_9.o kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o \
	kern_15.o kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o \
	kern_22.o kern_23.o kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o \
	kern_29.o kern_30.o kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o \
	kern_36.o 
# calculated text size for BASE
#                             kern_8.o   2264
#                             kern_9.o    515
#                            kern_10.o    722
#                            kern_11.o   2268
#                            kern_12.o    790
#                            kern_13.o   1222
#                            kern_14.o   3630
#                            kern_15.o   1740
#                            kern_16.o   2190
#                            kern_17.o    253
#                            kern_18.o   1183
#                            kern_19.o    586
#                            kern_20.o   4981
#                            kern_21.o    417
#                            kern_22.o   1899
#                            kern_23.o    933
#                            kern_24.o   1710
#                            kern_25.o    957
#                            kern_26.o    988
#                            kern_27.o    470
#                            kern_28.o   3004
#                            kern_29.o    804
#                            kern_30.o   4538
#                            kern_31.o   1345
#                            kern_32.o   1175
#                            kern_33.o    367
#                            kern_34.o    909
#                            kern_35.o      0
#                            kern_36.o   2533
#                      File size sum =  44393
#        Thunks of overlay functions =    936
#           Effective corrected size =  55680
OV1=	ov_37.o ov_38.o ov_39.o ov_40.o ov_41.o 
# calculated text size for OV1
#                              ov_37.o    554
#                              ov_38.o   1884
#                              ov_39.o    964
#                              ov_40.o   2182
#                              ov_41.o    718
#                      File size sum =   6302
#           Effective corrected size =   6336
OV2=	ov_42.o ov_43.o ov_44.o ov_45.o ov_46.o ov_47.o 
# calculated text size for OV2
#                              ov_42.o    520
#                              ov_43.o    489
#                              ov_44.o   4117
#                              ov_45.o     65
#                              ov_46.o    104
#                              ov_47.o    392
#                      File size sum =   5687
#           Effective corrected size =   5696
OV3=	ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o ov_55.o 
# calculated text size for OV3
#                              ov_48.o   1278
#                              ov_49.o      0
#                              ov_50.o    646
#                              ov_51.o    779
#                              ov_52.o    186
#                              ov_53.o    379
#                              ov_54.o      0
#                              ov_55.o   1254
#                      File size sum =   4522
#           Effective corrected size =   4544
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
