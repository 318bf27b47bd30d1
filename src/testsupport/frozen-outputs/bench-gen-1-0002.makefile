exit 0
stdout 4747 bytes
# gen-1-0002: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    582
#                              mch_0.o   1771
#                              mch_1.o    693
#                              mch_2.o    323
#                              mch_3.o    256
#                              mch_4.o    433
#                              mch_5.o   1387
#                              mch_6.o    381
#                               conf.o    611
#                             ioconf.o    740
#                      File size sum =   7177
#           Effective corrected size =   7232
BASE=	kern_7.o kern_8.o kern_9.o kern_10.o kern_11.o kern_12.o kern_13.o \
	kern_14.o kern_15.o kern_16.o kern_17.o kern_18.o kern_19.o kern_20.o \
	kern_21.o kern_22.o kern_23.o kern_24.o kern_25.o kern_26.o kern_27.o \
	kern_28.o kern_29.o kern_30.o kern_31.o kern_32.o kern_33.o kern_34.o \
	kern_35.o kern_36.o kern_37.o kern_38.o kern_40.o kern_41.o kern_42.o \
	kern_43.o kern_44.o kern_45.o kern_46.o kern_47.o kern_48.o kern_49.o \
	kern_50.o kern_51.o kern_52.o kern_53.o kern_54.o kern_55.o kern_56.o \
	kern_57.o kern_58.o kern_59.o kern_60.o kern_61.o kern_62.o kern_63.o \
	kern_64.o kern_65.o 
# calculated text size for BASE
#                             kern_7.o    386
#                             kern_8.o    475
#                             kern_9.o   2899
#                            kern_10.o    576
#                            kern_11.o    919
#                            kern_12.o    546
#                            kern_13.o    773
#                            kern_14.o    396
#                            kern_15.o    155
#                            kern_16.o   1511
#                            kern_17.o   4170
#                            kern_18.o   1717
#                            kern_19.o    555
#                            kern_20.o    815
#                            kern_21.o      0
#                            kern_22.o   1784
#                            kern_23.o    793
#                            kern_24.o    471
#                            kern_25.o   1118
#                            kern_26.o    661
#                            kern_27.o    244
#                            kern_28.o    237
#                            kern_29.o    519
#                            kern_30.o   1193
#                            kern_31.o    439
#                            kern_32.o    524
#                            kern_33.o    937
#                            kern_34.o    193
#                            kern_35.o    248
#                            kern_36.o    123
#                            kern_37.o    200
#                            kern_38.o    319
#                            kern_40.o    318
#                            kern_41.o   2278
#                            kern_42.o      0
#                            kern_43.o    766
#                            kern_44.o   1443
#                            kern_45.o    810
#                            kern_46.o    283
#                            kern_47.o    685
#                            kern_48.o    385
#                            kern_49.o    262
#                            kern_50.o    397
#                            kern_51.o    133
#                            kern_52.o    841
#                            kern_53.o    441
#                            kern_54.o    278
#                            kern_55.o    230
#                            kern_56.o    315
#                            kern_57.o    145
#                            kern_58.o   2252
#                            kern_59.o    406
#                            kern_60.o   3172
#                            kern_61.o    726
#                            kern_62.o    568
#                            kern_63.o   1971
#                            kern_64.o    189
#                            kern_65.o    676
#                      File size sum =  45866
#           Effective corrected size =  57280
OV5=	ov_66.o ov_67.o ov_68.o ov_69.o ov_70.o 
# calculated text size for OV5
#                              ov_66.o    389
#                              ov_67.o    437
#                              ov_68.o   1726
#                              ov_69.o   3612
#                              ov_70.o    425
#                      File size sum =   6589
#           Effective corrected size =   6592
OV1=	kern_39.o 
# calculated text size for OV1
#                            kern_39.o   2023
#                      File size sum =   2023
#           Effective corrected size =   2048
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 511 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV2 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV3 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV4 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
