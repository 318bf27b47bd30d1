exit 0
stdout 1776 bytes
# shape-pinned-high-2: a kernel made by bench/cases.py

H=	../h

CONF=	conf.o 
# calculated text size for CONF
#                               conf.o   1500
#                      File size sum =   1500
#           Effective corrected size =   1536
BASE=	kern_0.o kern_1.o kern_2.o kern_3.o kern_4.o kern_6.o kern_7.o 
# calculated text size for BASE
#                             kern_0.o  20000
#                             kern_1.o  20000
#                             kern_2.o   2609
#                             kern_3.o   2891
#                             kern_4.o   1698
#                             kern_6.o   1293
#                             kern_7.o   2869
#                      File size sum =  51360
#           Effective corrected size =  57088
OV1=	kern_8.o kern_5.o 
# calculated text size for OV1
#                             kern_8.o   2126
#                             kern_5.o   2504
#                      File size sum =   4630
#           Effective corrected size =   4672
OV2=	kern_9.o 
# calculated text size for OV2
#                             kern_9.o    515
#                      File size sum =    515
#           Effective corrected size =    576
OV3=	kern_10.o 
# calculated text size for OV3
#                            kern_10.o    696
#                      File size sum =    696
#           Effective corrected size =    704
OV4=	kern_11.o 
# calculated text size for OV4
#                            kern_11.o   1651
#                      File size sum =   1651
#           Effective corrected size =   1664
OV12=	scb.o 
# calculated text size for OV12
#                                scb.o    640
#                      File size sum =    640
#           Effective corrected size =    640
KERNOBJ=${CONF} ${BASE}

all: unix

stderr 1010 bytes
ovlpack-cli: warning: OV5 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV6 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV7 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV8 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV9 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV10 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
ovlpack-cli: warning: OV11 is not defined, but overlays before and after it do: the kernel does not boot with an empty overlay between used ones
