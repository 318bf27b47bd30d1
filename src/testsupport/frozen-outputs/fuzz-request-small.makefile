exit 0
stdout 1323 bytes
CONF=	conf.o 
# calculated text size for CONF
#                               conf.o   2800
#                      File size sum =   2800
#           Effective corrected size =   2816
BASE=	scb.o big.o mid.o s2.o t.o 
# calculated text size for BASE
#                                scb.o   3000
#                                big.o  35660
#                                mid.o   9000
#                                 s2.o   1984
#                                  t.o    700
#                      File size sum =  50344
#           Effective corrected size =  57344
OV1=	a2.o a3.o 
# calculated text size for OV1
#                                 a2.o   3000
#                                 a3.o   3000
#                      File size sum =   6000
#           Effective corrected size =   6016
OV3=	g.o h.o 
# calculated text size for OV3
#                                  g.o   5000
#                                  h.o   1200
#                      File size sum =   6200
#           Effective corrected size =   6208
OV2=	s1.o a1.o a4.o 
# calculated text size for OV2
#                                 s1.o   1984
#                                 a1.o   3000
#                                 a4.o   2500
#                      File size sum =   7484
#           Effective corrected size =   7488
KERNOBJ=

stderr 0 bytes
