exit 0
stdout 10517 bytes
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
#                                scb.o    446
#                         mch_backup.o    245
#                          mch_click.o    322
#                           mch_copy.o    354
#                            mch_csv.o    188
#                           mch_dump.o    524
#                         mch_dzpdma.o    506
#                        mch_profile.o    162
#                          mch_start.o   1386
#                           mch_trap.o    328
#                           mch_vars.o    313
#                            mch_xxx.o    315
#                               conf.o    235
#                             ioconf.o    400
#                               boot.o    119
#                      File size sum =   5843
#           Effective corrected size =   5888
BASE=	br.o dh.o dhu.o dhv.o dkbad.o dr.o dz.o init_sysent.o kern_clock.o \
	kern_descrip.o kern_mman.o kern_proc.o kern_sig.o kern_subr.o kern_prot2.o \
	kern_synch.o lp.o machdep.o ra.o ram.o si.o subr_rmap.o subr_xxx.o \
	sys_inode.o tty.o tty_conf.o tty_subr.o tty_tb.o tty_tty.o ufs_alloc.o \
	ufs_bio.o ufs_bmap.o ufs_dsort.o ufs_fio.o ufs_inode.o ufs_namei.o \
	xp.o 
# calculated text size for BASE
#                                 br.o   3168
#                                 dh.o   1138
#                                dhu.o    857
#                                dhv.o   1002
#                              dkbad.o    438
#                                 dr.o   2234
#                                 dz.o    681
#                        init_sysent.o   1021
#                         kern_clock.o    538
#                       kern_descrip.o   1623
#                          kern_mman.o    563
#                          kern_proc.o    287
#                           kern_sig.o    975
#                          kern_subr.o    429
#                         kern_prot2.o    798
#                         kern_synch.o   1972
#                                 lp.o   1616
#                            machdep.o    597
#                                 ra.o    553
#                                ram.o    464
#                                 si.o   4688
#                          subr_rmap.o    335
#                           subr_xxx.o   1912
#                          sys_inode.o   1966
#                                tty.o   1071
#                           tty_conf.o   3493
#                           tty_subr.o    536
#                             tty_tb.o    850
#                            tty_tty.o   1700
#                          ufs_alloc.o    396
#                            ufs_bio.o   1835
#                           ufs_bmap.o    353
#                          ufs_dsort.o   2162
#                            ufs_fio.o    469
#                          ufs_inode.o   2401
#                          ufs_namei.o    385
#                                 xp.o   1643
#                      File size sum =  47149
#        Thunks of overlay functions =   1952
#           Effective corrected size =  57280
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   1071
#                       ufs_syscalls.o   3510
#                          vfs_vnops.o   3196
#                      File size sum =   7777
#           Effective corrected size =   7808
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o \
	trap.o 
# calculated text size for OV2
#                          kern_acct.o   1419
#                          kern_exec.o   1634
#                          kern_exit.o    648
#                          kern_fork.o   1096
#                      kern_resource.o    940
#                               trap.o   2167
#                      File size sum =   7904
#           Effective corrected size =   7936
OV3=	clock.o cons.o kern_time.o machdep2.o quota_sys.o subr_prf.o sys_process.o \
	syscalls.o ufs_mount.o 
# calculated text size for OV3
#                              clock.o   1546
#                               cons.o    431
#                          kern_time.o    471
#                           machdep2.o    769
#                          quota_sys.o    331
#                           subr_prf.o    145
#                        sys_process.o   1281
#                           syscalls.o   1273
#                          ufs_mount.o    922
#                      File size sum =   7169
#           Effective corrected size =   7232
OV4=	hk.o init_main.o kern_prot.o tty_pty.o quota_kern.o quota_subr.o \
	quota_ufs.o vm_swp.o vm_swap.o vm_proc.o 
# calculated text size for OV4
#                                 hk.o    875
#                          init_main.o    509
#                          kern_prot.o    519
#                            tty_pty.o   1213
#                         quota_kern.o    109
#                         quota_subr.o     75
#                          quota_ufs.o    222
#                             vm_swp.o   1363
#                            vm_swap.o    151
#                            vm_proc.o    350
#                      File size sum =   5386
#           Effective corrected size =   5440
OV5=	ht.o tm.o ts.o 
# calculated text size for OV5
#                                 ht.o   2951
#                                 tm.o      0
#                                 ts.o   2191
#                      File size sum =   5142
#           Effective corrected size =   5184
OV6=	tmscp.o tmscpdump.o mem.o 
# calculated text size for OV6
#                              tmscp.o   3003
#                          tmscpdump.o   1446
#                                mem.o   3097
#                      File size sum =   7546
#           Effective corrected size =   7552
OV7=	mch_fpsim.o ingreslock.o ufs_disksubr.o 
# calculated text size for OV7
#                          mch_fpsim.o   3350
#                         ingreslock.o    394
#                       ufs_disksubr.o   1321
#                      File size sum =   5065
#           Effective corrected size =   5120
OV8=	rx.o kern_sysctl.o vm_sched.o vm_text.o 
# calculated text size for OV8
#                                 rx.o   2188
#                        kern_sysctl.o    500
#                           vm_sched.o   2217
#                            vm_text.o   2464
#                      File size sum =   7369
#           Effective corrected size =   7424
OV9=	kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o rk.o sys_pipe.o \
	kern_sig2.o toy.o subr_log.o 
# calculated text size for OV9
#                           kern_pdp.o   2003
#                           kern_xxx.o    271
#                      ufs_syscalls2.o    878
#                           ufs_subr.o    285
#                                 rk.o   1195
#                           sys_pipe.o    576
#                          kern_sig2.o     87
#                                toy.o    156
#                           subr_log.o   1122
#                      File size sum =   6573
#           Effective corrected size =   6592
OV10=	rl.o 
# calculated text size for OV10
#                                 rl.o   7147
#                      File size sum =   7147
#           Effective corrected size =   7168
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
