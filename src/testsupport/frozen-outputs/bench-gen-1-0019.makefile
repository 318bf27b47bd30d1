exit 0
stdout 3884 bytes
# gen-1-0019: a kernel made by bench/cases.py

H=	../h

CONF=	mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o mch_7.o \
	mch_8.o conf.o ioconf.o 
# calculated text size for CONF
#                              mch_0.o   1006
#                              mch_1.o    561
#                              mch_2.o    385
#                              mch_3.o   1002
#                              mch_4.o    214
#                              mch_5.o   1394
#                              mch_6.o    633
#                              mch_7.o    371
#                              mch_8.o    514
#                               conf.o    917
#                             ioconf.o    279
#                      File size sum =   7276
#           Effective corrected size =   7296
BASE=	kern_9.o kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o \
	kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o kern_30.o \
	kern_31.o kern_32.o kern_33.o kern_34.o kern_35.o 
# calculated text size for BASE
#                             kern_9.o   1464
#                            kern_10.o   2069
#                            kern_11.o    260
#                            kern_12.o   1016
#                            kern_13.o   2422
#                            kern_14.o   1494
#                            kern_15.o   1926
#                            kern_16.o   3815
#                            kern_17.o   1452
#                            kern_18.o    647
#                            kern_19.o   1522
#                            kern_20.o    733
#                            kern_22.o    793
#                            kern_23.o   1449
#                            kern_24.o   1644
#                            kern_25.o   1130
#                            kern_26.o   2216
#                            kern_27.o   2299
#                            kern_28.o    728
#                            kern_29.o   2150
#                            kern_30.o   2922
#                            kern_31.o   7454
#                            kern_32.o    640
#                            kern_33.o    936
#                            kern_34.o    369
#                            kern_35.o   2265
#                      File size sum =  45815
#           Effective corrected size =  57344
OV1=	ov_36.o ov_37.o 
# calculated text size for OV1
#                              ov_36.o   7102
#                              ov_37.o    431
#                      File size sum =   7533
#           Effective corrected size =   7552
OV2=	ov_38.o ov_39.o ov_40.o ov_41.o ov_42.o ov_43.o ov_44.o ov_45.o \
	scb.o kern_21.o 
# calculated text size for OV2
#                              ov_38.o    486
#                              ov_39.o   2041
#                              ov_40.o    973
#                              ov_41.o    289
#                              ov_42.o    666
#                              ov_43.o    139
#                              ov_44.o    212
#                              ov_45.o    391
#                                scb.o    112
#                            kern_21.o   1173
#                      File size sum =   6482
#           Effective corrected size =   6528
OV3=	ov_46.o ov_47.o ov_48.o ov_49.o ov_50.o ov_51.o ov_52.o ov_53.o 
# calculated text size for OV3
#                              ov_46.o   1886
#                              ov_47.o   1054
#                              ov_48.o    396
#                              ov_49.o    456
#                              ov_50.o    601
#                              ov_51.o     87
#                              ov_52.o    584
#                              ov_53.o    838
#                      File size sum =   5902
#           Effective corrected size =   5952
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 0 bytes
