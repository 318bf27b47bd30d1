exit 0
stdout 9606 bytes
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
#	2.9 (2.11BSD GTE) 1997/11/28
#
#########################################################
# Non-networking, non-separate I/D kernel		#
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
	mch_dzpdma.o mch_fpsim.o mch_profile.o mch_start.o mch_trap.o mch_vars.o \
	mch_xxx.o conf.o ioconf.o boot.o 
# calculated text size for CONF
#                                scb.o    400
#                         mch_backup.o    168
#                          mch_click.o    277
#                           mch_copy.o    139
#                            mch_csv.o     93
#                           mch_dump.o    684
#                         mch_dzpdma.o    224
#                          mch_fpsim.o     58
#                        mch_profile.o     90
#                          mch_start.o    197
#                           mch_trap.o    149
#                           mch_vars.o    399
#                            mch_xxx.o    314
#                               conf.o    139
#                             ioconf.o    242
#                               boot.o    229
#                      File size sum =   3802
#           Effective corrected size =   3840
BASE=	br.o clock.o cons.o dh.o dhu.o dhv.o dkbad.o dn.o dr.o dz.o hk.o \
	ht.o init_main.o init_sysent.o kern_acct.o kern_clock.o kern_descrip.o \
	kern_exec.o kern_exit.o kern_fork.o kern_mman.o kern_pdp.o kern_proc.o \
	kern_prot.o kern_resource.o kern_sig.o kern_sig2.o kern_prot2.o kern_subr.o \
	kern_synch.o kern_time.o kern_xxx.o lp.o machdep.o machdep2.o mem.o \
	quota_kern.o quota_subr.o quota_sys.o quota_ufs.o ra.o ram.o rk.o \
	rl.o rx.o si.o subr_prf.o subr_rmap.o subr_xxx.o sys_generic.o sys_inode.o \
	sys_kern.o toy.o sys_pipe.o sys_process.o syscalls.o tm.o trap.o tmscp.o \
	tmscpdump.o ts.o tty.o tty_conf.o tty_pty.o tty_subr.o tty_tb.o tty_tty.o \
	ufs_alloc.o ufs_bio.o ufs_bmap.o ufs_dsort.o ufs_fio.o ufs_inode.o \
	ufs_mount.o ufs_namei.o ufs_subr.o ufs_syscalls.o ufs_syscalls2.o \
	vfs_vnops.o vm_proc.o vm_sched.o vm_swap.o vm_swp.o vm_text.o xp.o \
	subr_log.o kern_sysctl.o ingreslock.o ufs_disksubr.o 
# calculated text size for BASE
#                                 br.o    257
#                              clock.o    330
#                               cons.o   1117
#                                 dh.o    727
#                                dhu.o   3490
#                                dhv.o   1523
#                              dkbad.o    525
#                                 dn.o     93
#                                 dr.o    457
#                                 dz.o    133
#                                 hk.o    104
#                                 ht.o    161
#                          init_main.o    643
#                        init_sysent.o    121
#                          kern_acct.o   2170
#                         kern_clock.o    244
#                       kern_descrip.o    471
#                          kern_exec.o    204
#                          kern_exit.o     60
#                          kern_fork.o    524
#                          kern_mman.o   1304
#                           kern_pdp.o    109
#                          kern_proc.o   1603
#                          kern_prot.o     33
#                      kern_resource.o    783
#                           kern_sig.o    598
#                          kern_sig2.o    336
#                         kern_prot2.o    140
#                          kern_subr.o    211
#                         kern_synch.o   2860
#                          kern_time.o    778
#                           kern_xxx.o    481
#                                 lp.o    775
#                            machdep.o    105
#                           machdep2.o    259
#                                mem.o    484
#                         quota_kern.o   1622
#                         quota_subr.o    842
#                          quota_sys.o      0
#                          quota_ufs.o      0
#                                 ra.o    670
#                                ram.o    184
#                                 rk.o      0
#                                 rl.o    464
#                                 rx.o    357
#                                 si.o    215
#                           subr_prf.o     79
#                          subr_rmap.o     94
#                           subr_xxx.o     32
#                        sys_generic.o      0
#                          sys_inode.o    278
#                           sys_kern.o    108
#                                toy.o   1916
#                           sys_pipe.o    881
#                        sys_process.o    151
#                           syscalls.o    259
#                                 tm.o    602
#                               trap.o    127
#                              tmscp.o    341
#                          tmscpdump.o   2445
#                                 ts.o   1585
#                                tty.o    190
#                           tty_conf.o    259
#                            tty_pty.o     94
#                           tty_subr.o    223
#                             tty_tb.o    236
#                            tty_tty.o    312
#                          ufs_alloc.o     65
#                            ufs_bio.o    166
#                           ufs_bmap.o    322
#                          ufs_dsort.o    594
#                            ufs_fio.o   1136
#                          ufs_inode.o    420
#                          ufs_mount.o    693
#                          ufs_namei.o    346
#                           ufs_subr.o    498
#                       ufs_syscalls.o    542
#                      ufs_syscalls2.o    232
#                          vfs_vnops.o    136
#                            vm_proc.o    857
#                           vm_sched.o    857
#                            vm_swap.o    132
#                             vm_swp.o    287
#                            vm_text.o    143
#                                 xp.o   1496
#                           subr_log.o    468
#                        kern_sysctl.o    154
#                         ingreslock.o    141
#                       ufs_disksubr.o    140
#                      File size sum =  48604
#        Thunks of overlay functions =      0
#           Effective corrected size =  56640
OV1=	
# calculated text size for OV1
#                      File size sum =      0
#           Effective corrected size =      0
OV2=	
# calculated text size for OV2
#                      File size sum =      0
#           Effective corrected size =      0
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
	${AS} - -o param.o param.s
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
