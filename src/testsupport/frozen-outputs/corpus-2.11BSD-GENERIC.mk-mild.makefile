exit 0
stdout 10544 bytes
OPTS=-DGENERIC -DSOFUB_MAP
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
#                                scb.o    325
#                         mch_backup.o   1373
#                          mch_click.o    899
#                           mch_copy.o    253
#                            mch_csv.o    822
#                           mch_dump.o    472
#                         mch_dzpdma.o    389
#                        mch_profile.o    478
#                          mch_start.o    237
#                           mch_trap.o    304
#                           mch_vars.o    455
#                            mch_xxx.o    296
#                               conf.o    239
#                             ioconf.o    387
#                               boot.o    690
#                      File size sum =   7619
#           Effective corrected size =   7680
BASE=	br.o dh.o dhu.o dhv.o dkbad.o dr.o dz.o init_sysent.o kern_clock.o \
	kern_descrip.o kern_mman.o kern_proc.o kern_sig.o kern_subr.o kern_prot2.o \
	kern_synch.o lp.o machdep.o ra.o ram.o si.o subr_rmap.o subr_xxx.o \
	sys_inode.o trap.o tty.o tty_conf.o tty_tb.o tty_tty.o ufs_alloc.o \
	ufs_bio.o ufs_bmap.o ufs_dsort.o ufs_fio.o ufs_inode.o ufs_namei.o \
	xp.o 
# calculated text size for BASE
#                                 br.o   1026
#                                 dh.o   1004
#                                dhu.o    610
#                                dhv.o    555
#                              dkbad.o   1001
#                                 dr.o   8189
#                                 dz.o   1842
#                        init_sysent.o    215
#                         kern_clock.o   1108
#                       kern_descrip.o    298
#                          kern_mman.o    855
#                          kern_proc.o   1988
#                           kern_sig.o    529
#                          kern_subr.o   2056
#                         kern_prot2.o   1197
#                         kern_synch.o    697
#                                 lp.o    870
#                            machdep.o    695
#                                 ra.o      0
#                                ram.o   1673
#                                 si.o   1560
#                          subr_rmap.o    491
#                           subr_xxx.o    490
#                          sys_inode.o    430
#                               trap.o    345
#                                tty.o   1783
#                           tty_conf.o    527
#                             tty_tb.o    174
#                            tty_tty.o    702
#                          ufs_alloc.o    841
#                            ufs_bio.o    947
#                           ufs_bmap.o    686
#                          ufs_dsort.o   2157
#                            ufs_fio.o   1876
#                          ufs_inode.o    614
#                          ufs_namei.o   2589
#                                 xp.o   2843
#                      File size sum =  45463
#        Thunks of overlay functions =   1952
#           Effective corrected size =  57344
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   1196
#                       ufs_syscalls.o   3176
#                          vfs_vnops.o   3346
#                      File size sum =   7718
#           Effective corrected size =   7744
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o \
	tty_subr.o 
# calculated text size for OV2
#                          kern_acct.o   1269
#                          kern_exec.o   1222
#                          kern_exit.o    725
#                          kern_fork.o   1756
#                      kern_resource.o   1832
#                           tty_subr.o    694
#                      File size sum =   7498
#           Effective corrected size =   7552
OV3=	clock.o cons.o kern_time.o machdep2.o quota_sys.o subr_prf.o sys_process.o \
	syscalls.o ufs_mount.o 
# calculated text size for OV3
#                              clock.o    589
#                               cons.o    126
#                          kern_time.o   1185
#                           machdep2.o   1690
#                          quota_sys.o   1279
#                           subr_prf.o    318
#                        sys_process.o     76
#                           syscalls.o    399
#                          ufs_mount.o    230
#                      File size sum =   5892
#           Effective corrected size =   5952
OV4=	hk.o init_main.o kern_prot.o tty_pty.o quota_kern.o quota_subr.o \
	quota_ufs.o vm_swp.o vm_swap.o vm_proc.o 
# calculated text size for OV4
#                                 hk.o    456
#                          init_main.o   1724
#                          kern_prot.o    549
#                            tty_pty.o    214
#                         quota_kern.o    170
#                         quota_subr.o    865
#                          quota_ufs.o    783
#                             vm_swp.o    336
#                            vm_swap.o    742
#                            vm_proc.o   2351
#                      File size sum =   8190
#           Effective corrected size =   8192
OV5=	ht.o tm.o ts.o 
# calculated text size for OV5
#                                 ht.o    739
#                                 tm.o   2799
#                                 ts.o   4541
#                      File size sum =   8079
#           Effective corrected size =   8128
OV6=	tmscp.o tmscpdump.o mem.o 
# calculated text size for OV6
#                              tmscp.o   4408
#                          tmscpdump.o    837
#                                mem.o   2083
#                      File size sum =   7328
#           Effective corrected size =   7360
OV7=	mch_fpsim.o ingreslock.o ufs_disksubr.o 
# calculated text size for OV7
#                          mch_fpsim.o    404
#                         ingreslock.o   3079
#                       ufs_disksubr.o   2474
#                      File size sum =   5957
#           Effective corrected size =   6016
OV8=	rx.o kern_sysctl.o vm_sched.o vm_text.o 
# calculated text size for OV8
#                                 rx.o    695
#                        kern_sysctl.o   2858
#                           vm_sched.o    965
#                            vm_text.o   2511
#                      File size sum =   7029
#           Effective corrected size =   7040
OV9=	kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o rk.o sys_pipe.o \
	kern_sig2.o toy.o subr_log.o 
# calculated text size for OV9
#                           kern_pdp.o    341
#                           kern_xxx.o    493
#                      ufs_syscalls2.o    835
#                           ufs_subr.o    283
#                                 rk.o   1760
#                           sys_pipe.o    444
#                          kern_sig2.o   2458
#                                toy.o    489
#                           subr_log.o   1015
#                      File size sum =   8118
#           Effective corrected size =   8128
OV10=	rl.o 
# calculated text size for OV10
#                                 rl.o   5528
#                      File size sum =   5528
#           Effective corrected size =   5568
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
