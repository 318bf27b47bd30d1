exit 0
stdout 3316 bytes
# gen-1-0001: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o mch_5.o mch_6.o \
	mch_7.o mch_8.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o    148
#                              mch_0.o    187
#                              mch_1.o    945
#                              mch_2.o   1329
#                              mch_3.o    956
#                              mch_4.o    144
#                              mch_5.o    283
#                              mch_6.o    202
#                              mch_7.o    526
#                              mch_8.o    217
#                               conf.o      0
#                             ioconf.o    244
#                      File size sum =   5181
#           Effective corrected size =   5184
BASE=	kern_9.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o \
	kern_17.o kern_18.o kern_19.o kern_20.o kern_21.o kern_22.o kern_23.o \
	kern_24.o kern_25.o kern_26.o kern_27.o kern_28.o 
# calculated text size for BASE
#                             kern_9.o   3513
#                            kern_11.o   4892
#                            kern_12.o   1162
#                            kern_13.o   6870
#                            kern_14.o   2542
#                            kern_15.o   1880
#                            kern_16.o   1626
#                            kern_17.o   1046
#                            kern_18.o    921
#                            kern_19.o    823
#                            kern_20.o    540
#                            kern_21.o   1469
#                            kern_22.o   3673
#                            kern_23.o   1019
#                            kern_24.o   4282
#                            kern_25.o    794
#                            kern_26.o   4652
#                            kern_27.o    971
#                            kern_28.o   6331
#                      File size sum =  49006
#        Thunks of overlay functions =    392
#           Effective corrected size =  57216
OV4=	ov_29.o ov_30.o ov_31.o ov_32.o ov_33.o ov_34.o ov_35.o kern_10.o 
# calculated text size for OV4
#                              ov_29.o    620
#                              ov_30.o    280
#                              ov_31.o    328
#                              ov_32.o   4018
#                              ov_33.o      0
#                              ov_34.o      0
#                              ov_35.o    487
#                            kern_10.o    499
#                      File size sum =   6232
#           Effective corrected size =   6272
OV6=	ov_36.o ov_37.o ov_38.o ov_39.o ov_41.o ov_42.o 
# calculated text size for OV6
#                              ov_36.o   2106
#                              ov_37.o    965
#                              ov_38.o    815
#                              ov_39.o   2344
#                              ov_41.o    764
#                              ov_42.o    660
#                      File size sum =   7654
#           Effective corrected size =   7680
OV1=	ov_40.o 
# calculated text size for OV1
#                              ov_40.o    566
#                      File size sum =    566
#           Effective corrected size =    576
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 511 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV2 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV3 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV5 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
