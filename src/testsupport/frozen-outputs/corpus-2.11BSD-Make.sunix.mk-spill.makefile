exit 0
stdout 11035 bytes
#
# Copyright (c) 1988 Regents of the University of California.
# All rights reserved.
#
# Redistribution and use in source and binary forms are permitted
# provided that this notice is preserved and that due credit is given
# to the University of California at Berkeley. The name of the University
# may not be used to endorse or promote products derived from this
# software without specific prior written permission. This software
# is provided ``as is'' without express or implied warranty.
#
#	2.14 (2.11BSD) 2001/8/3
#
#########################################################
# Non-network, but separate I/D kernel			#
#########################################################

H=	../h
I=	/usr/include
M=	../machine
S=	../sys
U=	../pdpuba
MB=	../pdpmba

DEFS=	-DKERNEL ${OPTS} -I. -I${H}
CFLAGS=	-O ${DEFS}

CPP=	/lib/cpp -P ${DEFS}
AS=	/bin/as -V
ED=	/bin/ed
SED=	/bin/sed

SUB=	sys pdp pdpuba pdpmba

# GENERAL RULES:
# scb.o MUST be loaded first, param.o MUST be loaded last,
# boot.o must be loaded in the base well above 0 data.
# Don't forget the "-i" flag for split I/D, use "-n" otherwise.
#
# CONF	Non-network assembly binaries.  scb.o must be first!
#		boot.o should be close to the end.

CONF=	scb.o mch_backup.o mch_click.o mch_copy.o mch_csv.o mch_dump.o \
	mch_dzpdma.o mch_profile.o mch_start.o mch_trap.o mch_vars.o mch_xxx.o \
	conf.o ioconf.o boot.o 
# calculated text size for CONF
#                                scb.o    203
#                         mch_backup.o    194
#                          mch_click.o    316
#                           mch_copy.o    162
#                            mch_csv.o    193
#                           mch_dump.o    232
#                         mch_dzpdma.o    232
#                        mch_profile.o    385
#                          mch_start.o    166
#                           mch_trap.o    196
#                           mch_vars.o    312
#                            mch_xxx.o    243
#                               conf.o    148
#                             ioconf.o    422
#                               boot.o    505
#                      File size sum =   3909
#           Effective corrected size =   3968
BASE=	br.o dh.o dhv.o dkbad.o dr.o dz.o kern_clock.o kern_descrip.o \
	kern_mman.o kern_proc.o kern_sig.o kern_subr.o kern_prot2.o kern_synch.o \
	lp.o machdep.o ra.o ram.o si.o subr_xxx.o sys_inode.o trap.o tty.o \
	tty_conf.o tty_subr.o tty_tb.o tty_tty.o ufs_alloc.o ufs_bio.o ufs_bmap.o \
	ufs_dsort.o ufs_fio.o ufs_namei.o xp.o 
# calculated text size for BASE
#                                 br.o    517
#                                 dh.o    252
#                                dhv.o   1418
#                              dkbad.o   1346
#                                 dr.o   1631
#                                 dz.o    890
#                         kern_clock.o    715
#                       kern_descrip.o    231
#                          kern_mman.o   1721
#                          kern_proc.o    238
#                           kern_sig.o   2664
#                          kern_subr.o    584
#                         kern_prot2.o   2463
#                         kern_synch.o   4256
#                                 lp.o    223
#                            machdep.o   1732
#                                 ra.o   3705
#                                ram.o    430
#                                 si.o   4344
#                           subr_xxx.o   1330
#                          sys_inode.o    620
#                               trap.o   2136
#                                tty.o    227
#                           tty_conf.o   1549
#                           tty_subr.o   1395
#                             tty_tb.o    588
#                            tty_tty.o    423
#                          ufs_alloc.o    252
#                            ufs_bio.o   2085
#                           ufs_bmap.o    733
#                          ufs_dsort.o   2447
#                            ufs_fio.o   3931
#                          ufs_namei.o   1398
#                                 xp.o    301
#                      File size sum =  48775
#        Thunks of overlay functions =   1376
#           Effective corrected size =  56960
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   1365
#                       ufs_syscalls.o    762
#                          vfs_vnops.o   4990
#                      File size sum =   7117
#           Effective corrected size =   7168
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o 
# calculated text size for OV2
#                          kern_acct.o   3052
#                          kern_exec.o    900
#                          kern_exit.o    946
#                          kern_fork.o   1205
#                      kern_resource.o   1047
#                      File size sum =   7150
#           Effective corrected size =   7168
OV3=	clock.o cons.o kern_time.o machdep2.o quota_sys.o subr_prf.o sys_process.o \
	syscalls.o ufs_mount.o 
# calculated text size for OV3
#                              clock.o   1867
#                               cons.o    999
#                          kern_time.o    346
#                           machdep2.o    335
#                          quota_sys.o    600
#                           subr_prf.o    412
#                        sys_process.o   1374
#                           syscalls.o    405
#                          ufs_mount.o    814
#                      File size sum =   7152
#           Effective corrected size =   7168
OV4=	hk.o init_main.o kern_prot.o tty_pty.o quota_kern.o quota_subr.o \
	quota_ufs.o vm_swp.o vm_swap.o vm_proc.o 
# calculated text size for OV4
#                                 hk.o    438
#                          init_main.o   1044
#                          kern_prot.o    211
#                            tty_pty.o   1004
#                         quota_kern.o   1656
#                         quota_subr.o      0
#                          quota_ufs.o    337
#                             vm_swp.o   1162
#                            vm_swap.o     69
#                            vm_proc.o   1555
#                      File size sum =   7476
#           Effective corrected size =   7488
OV5=	ht.o tm.o ts.o 
# calculated text size for OV5
#                                 ht.o   3643
#                                 tm.o    912
#                                 ts.o   3131
#                      File size sum =   7686
#           Effective corrected size =   7744
OV6=	tmscp.o tmscpdump.o mem.o 
# calculated text size for OV6
#                              tmscp.o   2185
#                          tmscpdump.o   1611
#                                mem.o   3440
#                      File size sum =   7236
#           Effective corrected size =   7296
OV7=	mch_fpsim.o ingreslock.o ufs_disksubr.o 
# calculated text size for OV7
#                          mch_fpsim.o   1430
#                         ingreslock.o    343
#                       ufs_disksubr.o   6308
#                      File size sum =   8081
#           Effective corrected size =   8128
OV8=	rx.o kern_sysctl.o vm_sched.o vm_text.o 
# calculated text size for OV8
#                                 rx.o   1104
#                        kern_sysctl.o    261
#                           vm_sched.o   2779
#                            vm_text.o   2990
#                      File size sum =   7134
#           Effective corrected size =   7168
OV9=	kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o rk.o sys_pipe.o \
	kern_sig2.o toy.o subr_log.o 
# calculated text size for OV9
#                           kern_pdp.o    905
#                           kern_xxx.o    581
#                      ufs_syscalls2.o   1025
#                           ufs_subr.o   1536
#                                 rk.o    565
#                           sys_pipe.o   1045
#                          kern_sig2.o   1066
#                                toy.o    664
#                           subr_log.o     89
#                      File size sum =   7476
#           Effective corrected size =   7488
OV10=	rl.o 
# calculated text size for OV10
#                                 rl.o   7049
#                      File size sum =   7049
#           Effective corrected size =   7104
OV11=	ufs_inode.o 
# calculated text size for OV11
#                          ufs_inode.o   5828
#                      File size sum =   5828
#           Effective corrected size =   5888
OV12=	subr_rmap.o 
# calculated text size for OV12
#                          subr_rmap.o   5398
#                      File size sum =   5398
#           Effective corrected size =   5440
OV13=	init_sysent.o 
# calculated text size for OV13
#                        init_sysent.o   4976
#                      File size sum =   4976
#           Effective corrected size =   4992
OV14=	dhu.o 
# calculated text size for OV14
#                                dhu.o   3352
#                      File size sum =   3352
#           Effective corrected size =   3392
KERNOBJ=${CONF} ${BASE} ${OV1} ${OV2} ${OV3} ${OV4} ${OV5} \
	${OV6} ${OV7} ${OV8} ${OV9} ${OV10} ${OV11} ${OV12} \
	${OV13} ${OV14} ${OV15} \
	vers.o param.o

# param.o must be last!
LD_KOBJ=${CONF} ${BASE} \
	-Z ${OV1} -Z ${OV2} -Z ${OV3} -Z ${OV4} -Z ${OV5} -Z ${OV6} \
	-Z ${OV7} -Z ${OV8} -Z ${OV9} -Z ${OV10} -Z ${OV11} -Z ${OV12} \
	-Z ${OV13} -Z ${OV14} -Z ${OV15} -Y \
	vers.o -lkern param.o

all: unix

unix: ${SUB} ${KERNOBJ} checksys
	ld -X -i -o unix ${LD_KOBJ}
	size unix
	@echo Compacting symbol table
	-symcompact unix
	@echo Compacting strings table
	-strcompact unix
	@echo rearranging symbols
	-symorder ../pdp/symbols.sort unix
	./checksys unix

vers.o: FRC
	sh ../conf/newvers.sh
	${CC} -c vers.c

boot.o: boot.s
	${CPP} boot.s | ${AS} -o boot.o

param.o:
	${CC} -S ${CFLAGS} param.c
	${ED} - param.s < ../conf/:comm-to-bss
	${AS} -u -o param.o param.s
	rm -f param.s

ioconf.o: ioconf.c
	${CC} -c ${CFLAGS} ioconf.c

sys pdp pdpuba pdpmba:
	make -f Make.$@ I=${I} H=${H} M=${M} AS="${AS}" CPP="${CPP}" \
	    CFLAGS="${CFLAGS}" SED="${SED}"

checksys: ../conf/checksys.c
	${CC} ${CFLAGS} -o $@ ../conf/checksys.c

clean:
	rm -f unix core mklog *.o assym.h genassym checksys

install:
	install -c -o root -g kmem -m 744 unix ${DESTDIR}/unix

depend: FRC
	for i in ${SUB}; do \
		make -f Make.$$i CFLAGS="${CFLAGS}" depend; done
	mkdep ${CFLAGS} param.c ioconf.c ../conf/checksys.c

TAGSFILE= ${S}/tags
TLIST=	${H} ${I} ${N1} ${N2} ${N3} ${N4} ${N5} ${N6} ${M} ${S} ${U} ${MB} ${SS}

tags: FRC
	rm -f ${TAGSFILE}
	for i in ${TLIST}; do \
		(cd ${S}; /usr/ucb/ctags -a -t $$i/*.[ch]); done
	/usr/bin/egrep "^ASENTRY|^ENTRY" ${M}/*.s | \
	    /bin/sed 's;\([^:]*\):\([^(]*\)(\([^)]*\));\3	\1	/^\2(\3)$$/;' \
	    >> ${TAGSFILE}
	/usr/bin/sort -o ${TAGSFILE} ${TAGSFILE}

FRC:

# DO NOT DELETE THIS LINE -- mkdep uses it.
# DO NOT PUT ANYTHING AFTER THIS LINE, IT WILL GO AWAY.

stderr 0 bytes
