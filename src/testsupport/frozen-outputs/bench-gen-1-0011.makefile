exit 0
stdout 2605 bytes
# gen-1-0011: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_0.o mch_1.o mch_2.o mch_3.o mch_4.o conf.o ioconf.o 
# calculated text size for CONF
#                                scb.o   1768
#                              mch_0.o    803
#                              mch_1.o    250
#                              mch_2.o    550
#                              mch_3.o   1682
#                              mch_4.o    482
#                               conf.o    494
#                             ioconf.o    918
#                      File size sum =   6947
#           Effective corrected size =   6976
NCONF=	net_5.o net_6.o net_7.o net_8.o net_9.o 
# calculated text size for NCONF
#                              net_5.o    605
#                              net_6.o      0
#                              net_7.o    371
#                              net_8.o    584
#                              net_9.o    123
#                      File size sum =   1683
#           Effective corrected size =   1728
BASE=	kern_10.o kern_11.o kern_12.o kern_13.o kern_14.o kern_15.o kern_16.o \
	kern_17.o kern_18.o kern_20.o kern_21.o kern_22.o kern_23.o kern_24.o \
	kern_25.o kern_26.o kern_27.o kern_28.o kern_29.o 
# calculated text size for BASE
#                            kern_10.o   1036
#                            kern_11.o  12038
#                            kern_12.o    636
#                            kern_13.o    890
#                            kern_14.o   1673
#                            kern_15.o   1396
#                            kern_16.o    315
#                            kern_17.o   1717
#                            kern_18.o    383
#                            kern_20.o      0
#                            kern_21.o   5178
#                            kern_22.o    985
#                            kern_23.o   2397
#                            kern_24.o   2631
#                            kern_25.o    531
#                            kern_26.o   6049
#                            kern_27.o   4888
#                            kern_28.o   1260
#                            kern_29.o   2067
#                      File size sum =  46070
#           Effective corrected size =  57280
OV14=	ov_30.o ov_31.o ov_32.o kern_19.o 
# calculated text size for OV14
#                              ov_30.o   1102
#                              ov_31.o   1519
#                              ov_32.o   3566
#                            kern_19.o   1173
#                      File size sum =   7360
#           Effective corrected size =   7360
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 1851 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV1 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV2 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV3 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV4 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV5 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV6 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV7 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV8 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV9 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV10 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV11 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV12 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
ovlpack-cli: warning: OV13 is not defined, but later overlays have text: the kernel does not boot with an empty overlay before used ones
