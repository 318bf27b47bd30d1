exit 0
stdout 4857 bytes
# gen-1-0004: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o mch_9.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    385
#                              mch_0.o    792
#                              mch_1.o    257
#                              mch_2.o     87
#                              mch_3.o    920
#                              mch_4.o    385
#                              mch_5.o    528
#                              mch_6.o    318
#                              mch_7.o    243
#                              mch_8.o    546
#                              mch_9.o    399
#                               conf.o    295
#                             ioconf.o   1656
#                      File size sum =   6811
#           Effective corrected size =   6848
BASE=	kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o \
	kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_30.o kern_31.o \
	kern_32.o kern_33.o kern_34.o kern_35.o kern_37.o kern_38.o kern_39.o \
	kern_40.o kern_42.o kern_43.o kern_44.o kern_45.o kern_46.o 
# calculated text size for BASE
#                            kern_10.o   1180
#                            kern_11.o   2030
#                            kern_12.o   2102
#                            kern_13.o   1027
#                            kern_14.o    947
#                            kern_15.o   2011
#                            kern_16.o    277
#                            kern_17.o    422
#                            kern_18.o    479
#                            kern_19.o    601
#                            kern_20.o    513
#                            kern_21.o    739
#                            kern_22.o   1194
#                            kern_23.o    924
#                            kern_24.o   1691
#                            kern_25.o   3370
#                            kern_26.o   2773
#                            kern_27.o   1249
#                            kern_28.o    883
#                            kern_30.o   1725
#                            kern_31.o   1364
#                            kern_32.o    417
#                            kern_33.o   1398
#                            kern_34.o   3978
#                            kern_35.o   2244
#                            kern_37.o    654
#                            kern_38.o    433
#                            kern_39.o   1616
#                            kern_40.o    184
#                            kern_42.o    887
#                            kern_43.o    406
#                            kern_44.o   2580
#                            kern_45.o   2600
#                            kern_46.o   1332
#                      File size sum =  46230
#        Thunks of overlay functions =   1016
#           Effective corrected size =  57280
OV1=	ov_47.o ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o ov_54.o 
# calculated text size for OV1
#                              ov_47.o    756
#                              ov_48.o    361
#                              ov_49.o   1687
#                              ov_50.o    982
#                              ov_51.o   1399
#                              ov_52.o    775
#                              ov_53.o    442
#                              ov_54.o    678
#                      File size sum =   7080
#           Effective corrected size =   7104
OV2=	ov_55.o ov_56.o ov_57.o ov_58.o ov_59.o ov_60.o ov_61.o 
# calculated text size for OV2
#                              ov_55.o    602
#                              ov_56.o    464
#                              ov_57.o   1069
#                              ov_58.o   2280
#                              ov_59.o   1179
#                              ov_60.o   1692
#                              ov_61.o    167
#                      File size sum =   7453
#           Effective corrected size =   7488
OV3=	ov_62.o ov_63.o ov_64.o ov_65.o 
# calculated text size for OV3
#                              ov_62.o    915
#                              ov_63.o   2672
#                              ov_64.o   1283
#                              ov_65.o   2705
#                      File size sum =   7575
#           Effective corrected size =   7616
OV4=	kern_41.o 
# calculated text size for OV4
#                            kern_41.o   7945
#                      File size sum =   7945
#           Effective corrected size =   8000
OV5=	kern_29.o kern_36.o 
# calculated text size for OV5
#                            kern_29.o   4271
#                            kern_36.o   1873
#                      File size sum =   6144
#           Effective corrected size =   6144
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 159 bytes
ovlpack-cli: warning: the unix line cannot be of this link: its base text 70784 is not a 16-bit figure that size prints; the enlargement typed is used instead
