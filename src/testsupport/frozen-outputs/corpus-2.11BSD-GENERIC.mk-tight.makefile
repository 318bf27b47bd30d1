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
#                                scb.o    156
#                         mch_backup.o    235
#                          mch_click.o    205
#                           mch_copy.o    145
#                            mch_csv.o    270
#                           mch_dump.o    619
#                         mch_dzpdma.o    159
#                        mch_profile.o    351
#                          mch_start.o    522
#                           mch_trap.o    267
#                           mch_vars.o    203
#                            mch_xxx.o    269
#                               conf.o    106
#                             ioconf.o    144
#                               boot.o    220
#                      File size sum =   3871
#           Effective corrected size =   3904
BASE=	br.o dh.o dhu.o dhv.o dkbad.o dr.o dz.o init_sysent.o kern_clock.o \
	kern_descrip.o kern_mman.o kern_proc.o kern_sig.o kern_subr.o kern_prot2.o \
	kern_synch.o lp.o machdep.o ra.o ram.o si.o subr_rmap.o subr_xxx.o \
	sys_inode.o trap.o tty.o tty_conf.o tty_subr.o tty_tb.o tty_tty.o \
	ufs_alloc.o ufs_bmap.o ufs_dsort.o ufs_fio.o ufs_inode.o ufs_namei.o \
	xp.o 
# calculated text size for BASE
#                                 br.o   1598
#                                 dh.o    923
#                                dhu.o    171
#                                dhv.o   2697
#                              dkbad.o    188
#                                 dr.o    315
#                                 dz.o    339
#                        init_sysent.o     56
#                         kern_clock.o    659
#                       kern_descrip.o    921
#                          kern_mman.o    815
#                          kern_proc.o   1491
#                           kern_sig.o    596
#                          kern_subr.o    215
#                         kern_prot2.o    243
#                         kern_synch.o   1372
#                                 lp.o    265
#                            machdep.o   1789
#                                 ra.o    452
#                                ram.o   1370
#                                 si.o    717
#                          subr_rmap.o    325
#                           subr_xxx.o    772
#                          sys_inode.o    495
#                               trap.o   3949
#                                tty.o   1214
#                           tty_conf.o    980
#                           tty_subr.o    137
#                             tty_tb.o   1031
#                            tty_tty.o   1110
#                          ufs_alloc.o    451
#                           ufs_bmap.o   4259
#                          ufs_dsort.o  15656
#                            ufs_fio.o    321
#                          ufs_inode.o    803
#                          ufs_namei.o     97
#                                 xp.o    380
#                      File size sum =  49172
#        Thunks of overlay functions =   2192
#           Effective corrected size =  57280
OV1=	sys_generic.o ufs_syscalls.o 
# calculated text size for OV1
#                        sys_generic.o   3873
#                       ufs_syscalls.o   2604
#                      File size sum =   6477
#           Effective corrected size =   6528
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o 
# calculated text size for OV2
#                          kern_acct.o    530
#                          kern_exec.o   3190
#                          kern_exit.o    215
#                          kern_fork.o   3714
#                      kern_resource.o    524
#                      File size sum =   8173
#           Effective corrected size =   8192
OV3=	clock.o cons.o kern_time.o machdep2.o quota_sys.o subr_prf.o sys_process.o \
	syscalls.o ufs_mount.o 
# calculated text size for OV3
#                              clock.o    843
#                               cons.o   1137
#                          kern_time.o    339
#                           machdep2.o    934
#                          quota_sys.o    154
#                           subr_prf.o   1630
#                        sys_process.o   1669
#                           syscalls.o    684
#                          ufs_mount.o    737
#                      File size sum =   8127
#           Effective corrected size =   8128
OV4=	hk.o init_main.o kern_prot.o tty_pty.o quota_kern.o quota_subr.o \
	quota_ufs.o vm_swp.o vm_swap.o vm_proc.o 
# calculated text size for OV4
#                                 hk.o   1273
#                          init_main.o   1490
#                          kern_prot.o   1577
#                            tty_pty.o    151
#                         quota_kern.o     74
#                         quota_subr.o    945
#                          quota_ufs.o    682
#                             vm_swp.o    304
#                            vm_swap.o   1075
#                            vm_proc.o    481
#                      File size sum =   8052
#           Effective corrected size =   8064
OV5=	ht.o tm.o ts.o 
# calculated text size for OV5
#                                 ht.o   1526
#                                 tm.o   5404
#                                 ts.o   1069
#                      File size sum =   7999
#           Effective corrected size =   8000
OV6=	tmscp.o tmscpdump.o 
# calculated text size for OV6
#                              tmscp.o   4052
#                          tmscpdump.o   2689
#                      File size sum =   6741
#           Effective corrected size =   6784
OV7=	mch_fpsim.o ingreslock.o ufs_disksubr.o ufs_bio.o 
# calculated text size for OV7
#                          mch_fpsim.o   2721
#                         ingreslock.o   4152
#                       ufs_disksubr.o      0
#                            ufs_bio.o   1072
#                      File size sum =   7945
#           Effective corrected size =   8000
OV8=	kern_sysctl.o vm_sched.o vm_text.o 
# calculated text size for OV8
#                        kern_sysctl.o   4582
#                           vm_sched.o   1512
#                            vm_text.o   1585
#                      File size sum =   7679
#           Effective corrected size =   7680
OV9=	kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o rk.o kern_sig2.o \
	toy.o subr_log.o 
# calculated text size for OV9
#                           kern_pdp.o    369
#                           kern_xxx.o    703
#                      ufs_syscalls2.o    519
#                           ufs_subr.o    731
#                                 rk.o    686
#                          kern_sig2.o   3625
#                                toy.o    909
#                           subr_log.o    350
#                      File size sum =   7892
#           Effective corrected size =   7936
OV10=	rl.o 
# calculated text size for OV10
#                                 rl.o   7907
#                      File size sum =   7907
#           Effective corrected size =   7936
OV11=	vfs_vnops.o mem.o rx.o sys_pipe.o 
# calculated text size for OV11
#                          vfs_vnops.o   1752
#                                mem.o   1477
#                                 rx.o    532
#                           sys_pipe.o    323
#                      File size sum =   4084
#           Effective corrected size =   4096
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
