exit 0
stdout 10672 bytes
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
#                                scb.o    136
#                         mch_backup.o    151
#                          mch_click.o    285
#                           mch_copy.o    135
#                            mch_csv.o    127
#                           mch_dump.o    387
#                         mch_dzpdma.o     52
#                        mch_profile.o    215
#                          mch_start.o    395
#                           mch_trap.o    236
#                           mch_vars.o     50
#                            mch_xxx.o    167
#                               conf.o    175
#                             ioconf.o    279
#                               boot.o    263
#                      File size sum =   3053
#           Effective corrected size =   3072
BASE=	br.o dh.o dhu.o dhv.o dkbad.o dr.o dz.o init_sysent.o kern_clock.o \
	kern_descrip.o kern_mman.o kern_proc.o kern_sig.o kern_subr.o kern_prot2.o \
	kern_synch.o lp.o machdep.o ra.o ram.o si.o subr_rmap.o subr_xxx.o \
	sys_inode.o trap.o tty.o tty_conf.o tty_subr.o tty_tb.o tty_tty.o \
	ufs_alloc.o ufs_bio.o ufs_bmap.o ufs_dsort.o ufs_fio.o ufs_inode.o \
	ufs_namei.o 
# calculated text size for BASE
#                                 br.o   1847
#                                 dh.o   1504
#                                dhu.o   2293
#                                dhv.o   4930
#                              dkbad.o    532
#                                 dr.o    508
#                                 dz.o    506
#                        init_sysent.o    614
#                         kern_clock.o    507
#                       kern_descrip.o    320
#                          kern_mman.o   1864
#                          kern_proc.o    926
#                           kern_sig.o   2959
#                          kern_subr.o   1364
#                         kern_prot2.o   1468
#                         kern_synch.o   2773
#                                 lp.o   1359
#                            machdep.o    646
#                                 ra.o    169
#                                ram.o   1097
#                                 si.o   2306
#                          subr_rmap.o    685
#                           subr_xxx.o   5076
#                          sys_inode.o   2001
#                               trap.o   2524
#                                tty.o    463
#                           tty_conf.o    502
#                           tty_subr.o    430
#                             tty_tb.o   2724
#                            tty_tty.o    913
#                          ufs_alloc.o    901
#                            ufs_bio.o    199
#                           ufs_bmap.o    318
#                          ufs_dsort.o   1227
#                            ufs_fio.o      0
#                          ufs_inode.o    450
#                          ufs_namei.o    588
#                      File size sum =  49493
#        Thunks of overlay functions =   1240
#           Effective corrected size =  56832
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   1617
#                       ufs_syscalls.o   2184
#                          vfs_vnops.o   3179
#                      File size sum =   6980
#           Effective corrected size =   7040
OV2=	kern_acct.o kern_exec.o kern_fork.o kern_resource.o 
# calculated text size for OV2
#                          kern_acct.o   1298
#                          kern_exec.o   1920
#                          kern_fork.o    897
#                      kern_resource.o   3343
#                      File size sum =   7458
#           Effective corrected size =   7488
OV3=	clock.o cons.o kern_time.o machdep2.o quota_sys.o subr_prf.o sys_process.o \
	syscalls.o ufs_mount.o 
# calculated text size for OV3
#                              clock.o      0
#                               cons.o    180
#                          kern_time.o    247
#                           machdep2.o    518
#                          quota_sys.o    945
#                           subr_prf.o    490
#                        sys_process.o   2654
#                           syscalls.o    563
#                          ufs_mount.o   2215
#                      File size sum =   7812
#           Effective corrected size =   7872
OV4=	hk.o init_main.o kern_prot.o tty_pty.o quota_kern.o quota_subr.o \
	quota_ufs.o vm_swp.o vm_swap.o vm_proc.o 
# calculated text size for OV4
#                                 hk.o    411
#                          init_main.o    269
#                          kern_prot.o    383
#                            tty_pty.o    404
#                         quota_kern.o    435
#                         quota_subr.o     87
#                          quota_ufs.o   4114
#                             vm_swp.o    251
#                            vm_swap.o   1037
#                            vm_proc.o    288
#                      File size sum =   7679
#           Effective corrected size =   7680
OV5=	ht.o tm.o ts.o 
# calculated text size for OV5
#                                 ht.o   1848
#                                 tm.o   2856
#                                 ts.o   3297
#                      File size sum =   8001
#           Effective corrected size =   8064
OV6=	tmscp.o tmscpdump.o mem.o 
# calculated text size for OV6
#                              tmscp.o   5045
#                          tmscpdump.o    968
#                                mem.o   1450
#                      File size sum =   7463
#           Effective corrected size =   7488
OV7=	mch_fpsim.o ingreslock.o ufs_disksubr.o 
# calculated text size for OV7
#                          mch_fpsim.o   4747
#                         ingreslock.o    763
#                       ufs_disksubr.o   2592
#                      File size sum =   8102
#           Effective corrected size =   8128
OV8=	rx.o kern_sysctl.o vm_sched.o vm_text.o 
# calculated text size for OV8
#                                 rx.o   1467
#                        kern_sysctl.o   1641
#                           vm_sched.o   3486
#                            vm_text.o   1286
#                      File size sum =   7880
#           Effective corrected size =   7936
OV9=	kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o rk.o sys_pipe.o \
	toy.o subr_log.o 
# calculated text size for OV9
#                           kern_pdp.o   2783
#                           kern_xxx.o    794
#                      ufs_syscalls2.o   1149
#                           ufs_subr.o    661
#                                 rk.o    397
#                           sys_pipe.o    645
#                                toy.o   1263
#                           subr_log.o    391
#                      File size sum =   8083
#           Effective corrected size =   8128
OV10=	rl.o kern_exit.o 
# calculated text size for OV10
#                                 rl.o   7265
#                          kern_exit.o    870
#                      File size sum =   8135
#           Effective corrected size =   8192
OV11=	xp.o kern_sig2.o 
# calculated text size for OV11
#                                 xp.o   6395
#                          kern_sig2.o    208
#                      File size sum =   6603
#           Effective corrected size =   6656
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
