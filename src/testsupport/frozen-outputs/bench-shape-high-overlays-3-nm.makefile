exit 0
stdout 2221 bytes
# shape-high-overlays-3: a kernel made by bench/cases.py

H=	../h

CONF=	scb.o mch_start.o conf.o 
# calculated text size for CONF
#                                scb.o    600
#                          mch_start.o   1900
#                               conf.o    700
#                      File size sum =   3200
#           Effective corrected size =   3200
BASE=	kern_0.o kern_1.o kern_2.o kern_4.o kern_5.o kern_6.o kern_7.o \
	kern_8.o kern_9.o kern_10.o 
# calculated text size for BASE
#                             kern_0.o   3869
#                             kern_1.o   4050
#                             kern_2.o   3031
#                             kern_4.o   6389
#                             kern_5.o   3318
#                             kern_6.o   7653
#                             kern_7.o   5096
#                             kern_8.o   4474
#                             kern_9.o   5047
#                            kern_10.o   6651
#                      File size sum =  49578
#        Thunks of overlay functions =    520
#           Effective corrected size =  57088
OV13=	ova_0.o ova_1.o ova_2.o ova_3.o ova_4.o ova_5.o 
# calculated text size for OV13
#                              ova_0.o   1305
#                              ova_1.o    761
#                              ova_2.o   1196
#                              ova_3.o   1183
#                              ova_4.o    962
#                              ova_5.o   1506
#                      File size sum =   6913
#           Effective corrected size =   6976
OV14=	ovb_0.o ovb_1.o ovb_2.o ovb_3.o ovb_5.o 
# calculated text size for OV14
#                              ovb_0.o   1473
#                              ovb_1.o   1283
#                              ovb_2.o   2766
#                              ovb_3.o   1558
#                              ovb_5.o    645
#                      File size sum =   7725
#           Effective corrected size =   7744
OV1=	kern_3.o ovb_4.o 
# calculated text size for OV1
#                             kern_3.o   2866
#                              ovb_4.o   1162
#                      File size sum =   4028
#           Effective corrected size =   4032
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 1666 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: warning: OV2 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV3 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV4 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV5 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV6 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV7 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV8 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV9 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV10 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV11 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV12 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
