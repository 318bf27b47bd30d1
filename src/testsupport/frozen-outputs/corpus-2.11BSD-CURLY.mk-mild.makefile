exit 0
stdout 13370 bytes
OPTS=-DCURLY -DUCB_METER -DINET -DQUOTA -DUCB_CLIST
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
#	2.9	(2.11BSD GTE) 1997/8/29
#
#########################################################
# Networking, separate I/D kernel			#
#########################################################

H=	../h
I=	/usr/include
M=	../machine
N1=	../net
N2=	../netimp
N3=	../netinet
N4=	../netns
N6=	../pdpif
S=	../sys
U=	../pdpuba
MB=	../pdpmba

DEFS=	-DKERNEL ${OPTS} -I. -I${H}
CFLAGS=	-O ${DEFS}

CPP=	/lib/cpp -P ${DEFS}
AS=	/bin/as -V
ED=	/bin/ed
SED=	/bin/sed

SUB=	sys pdp pdpuba pdpmba net pdpnet

# GENERAL RULES:
# scb.o MUST be loaded first, param.o MUST be loaded last,
# boot.o must be loaded in the base well above 0 data.
# enable34.o must be in the base segment for overlaid kernels.
# Don't forget the "-i" flag for split I/D, use "-n" otherwise.
#
# CONF	Non-network assembly binaries.  scb.o must be first!
#		boot.o should be close to the end.
# NCONF	Network (network space) assembly binaries.  net_scb.o
#		doesn't have to be first.

CONF=	scb.o mch_backup.o mch_click.o mch_copy.o mch_csv.o mch_dump.o \
	mch_dzpdma.o mch_KScall.o mch_profile.o mch_start.o mch_trap.o mch_vars.o \
	mch_xxx.o conf.o ioconf.o boot.o 
# calculated text size for CONF
#                                scb.o   1421
#                         mch_backup.o    656
#                          mch_click.o    618
#                           mch_copy.o    304
#                            mch_csv.o    814
#                           mch_dump.o    250
#                         mch_dzpdma.o    149
#                         mch_KScall.o    151
#                        mch_profile.o    305
#                          mch_start.o    495
#                           mch_trap.o    762
#                           mch_vars.o    601
#                            mch_xxx.o    618
#                               conf.o    378
#                             ioconf.o    346
#                               boot.o    453
#                      File size sum =   8321
#           Effective corrected size =   8384
NCONF=	net_copy.o net_csv.o net_mbuf.o net_scb.o net_SKcall.o net_trap.o \
	net_xxx.o 
# calculated text size for NCONF
#                           net_copy.o    161
#                            net_csv.o    501
#                           net_mbuf.o    460
#                            net_scb.o    116
#                         net_SKcall.o    656
#                           net_trap.o    330
#                            net_xxx.o    791
#                      File size sum =   3015
#           Effective corrected size =   3072
BASE=	br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o init_sysent.o \
	kern_clock.o kern_descrip.o kern_mman.o kern_proc.o kern_prot.o kern_prot2.o \
	kern_subr.o kern_synch.o lp.o machdep.o ra.o ram.o rk.o rl.o rx.o \
	si.o subr_rmap.o sys_inode.o sys_kern.o tm.o ts.o tty.o tty_conf.o \
	tty_subr.o tty_tb.o ufs_alloc.o ufs_bio.o ufs_inode.o ufs_namei.o \
	vm_proc.o vm_sched.o vm_swap.o xp.o quota_subr.o 
# calculated text size for BASE
#                                 br.o    624
#                               cons.o    858
#                                 dh.o    438
#                                dhu.o    277
#                                dhv.o    314
#                                 dr.o    496
#                                 dz.o    680
#                                 hk.o    324
#                                 ht.o    280
#                        init_sysent.o    276
#                         kern_clock.o    230
#                       kern_descrip.o   1370
#                          kern_mman.o    507
#                          kern_proc.o   1838
#                          kern_prot.o   1151
#                         kern_prot2.o   1556
#                          kern_subr.o   3293
#                         kern_synch.o    576
#                                 lp.o      0
#                            machdep.o    328
#                                 ra.o   1288
#                                ram.o   4561
#                                 rk.o    321
#                                 rl.o   2726
#                                 rx.o    484
#                                 si.o    360
#                          subr_rmap.o    658
#                          sys_inode.o   2273
#                           sys_kern.o    164
#                                 tm.o    469
#                                 ts.o   1473
#                                tty.o    577
#                           tty_conf.o    205
#                           tty_subr.o    393
#                             tty_tb.o    910
#                          ufs_alloc.o    548
#                            ufs_bio.o   3093
#                          ufs_inode.o   1510
#                          ufs_namei.o   1513
#                            vm_proc.o    167
#                           vm_sched.o    237
#                            vm_swap.o    944
#                                 xp.o    192
#                         quota_subr.o   4231
#                      File size sum =  44713
#        Thunks of overlay functions =   1456
#           Effective corrected size =  57280
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   4194
#                       ufs_syscalls.o   3331
#                          vfs_vnops.o    453
#                      File size sum =   7978
#           Effective corrected size =   8000
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o 
# calculated text size for OV2
#                          kern_acct.o   3377
#                          kern_exec.o    451
#                          kern_exit.o    125
#                          kern_fork.o   2683
#                      kern_resource.o    480
#                      File size sum =   7116
#           Effective corrected size =   7168
OV3=	kern_time.o sys_process.o ufs_mount.o ufs_subr.o uipc_syscalls.o \
	ufs_fio.o 
# calculated text size for OV3
#                          kern_time.o    225
#                        sys_process.o   1964
#                          ufs_mount.o   1307
#                           ufs_subr.o     61
#                      uipc_syscalls.o   1505
#                            ufs_fio.o   1754
#                      File size sum =   6816
#           Effective corrected size =   6848
OV4=	dkbad.o kern_sig.o mem.o subr_xxx.o trap.o tty_pty.o tty_tty.o 
# calculated text size for OV4
#                              dkbad.o    428
#                           kern_sig.o    608
#                                mem.o    697
#                           subr_xxx.o    248
#                               trap.o    768
#                            tty_pty.o   3318
#                            tty_tty.o    909
#                      File size sum =   6976
#           Effective corrected size =   6976
OV5=	quota_kern.o quota_ufs.o quota_sys.o ufs_bmap.o sys_pipe.o 
# calculated text size for OV5
#                         quota_kern.o   2527
#                          quota_ufs.o    298
#                          quota_sys.o   1487
#                           ufs_bmap.o    958
#                           sys_pipe.o    891
#                      File size sum =   6161
#           Effective corrected size =   6208
OV6=	clock.o dn.o init_main.o kern_pdp.o machdep2.o subr_prf.o syscalls.o \
	toy.o vm_swp.o 
# calculated text size for OV6
#                              clock.o   1963
#                                 dn.o    408
#                          init_main.o    724
#                           kern_pdp.o    400
#                           machdep2.o    231
#                           subr_prf.o    493
#                           syscalls.o    747
#                                toy.o    673
#                             vm_swp.o    281
#                      File size sum =   5920
#           Effective corrected size =   5952
OV7=	ufs_disksubr.o ufs_dsort.o ufs_syscalls2.o kern_sig2.o subr_log.o 
# calculated text size for OV7
#                       ufs_disksubr.o   2049
#                          ufs_dsort.o   1059
#                      ufs_syscalls2.o    277
#                          kern_sig2.o   2403
#                           subr_log.o   1120
#                      File size sum =   6908
#           Effective corrected size =   6912
OV8=	mch_fpsim.o kern_sysctl.o kern_xxx.o ingreslock.o vm_text.o 
# calculated text size for OV8
#                          mch_fpsim.o   1324
#                        kern_sysctl.o    416
#                           kern_xxx.o   2217
#                         ingreslock.o   3457
#                            vm_text.o    256
#                      File size sum =   7670
#           Effective corrected size =   7680
OV9=	tmscp.o tmscpdump.o 
# calculated text size for OV9
#                              tmscp.o   6390
#                          tmscpdump.o   1324
#                      File size sum =   7714
#           Effective corrected size =   7744
KERNOBJ=${CONF} ${BASE} ${OV1} ${OV2} ${OV3} ${OV4} ${OV5} \
	${OV6} ${OV7} ${OV8} ${OV9} ${OV10} ${OV11} ${OV12} \
	${OV13} ${OV14} ${OV15} \
	enable34.o vers.o param.o

# param.o must be last!  enable34.o must be in base.
LD_KOBJ=${CONF} ${BASE} \
	-Z ${OV1} -Z ${OV2} -Z ${OV3} -Z ${OV4} -Z ${OV5} -Z ${OV6} \
	-Z ${OV7} -Z ${OV8} -Z ${OV9} -Z ${OV10} -Z ${OV11} -Z ${OV12} \
	-Z ${OV13} -Z ${OV14} -Z ${OV15} -Y \
	enable34.o vers.o -lkern param.o

NETOBJ=	${NCONF} af.o idp_usrreq.o if.o if_acc.o if_css.o if_de.o \
	if_dmc.o if_ec.o if_en.o if_ether.o if_il.o if_imp.o if_imphost.o \
	if_loop.o if_qe.o if_qt.o if_sl.o if_sri.o if_uba.o if_vv.o in.o \
	in_cksum.o in_pcb.o in_proto.o ip_icmp.o ip_input.o ip_output.o \
	ns.o ns_error.o ns_input.o ns_ip.o ns_output.o ns_pcb.o \
	ns_proto.o raw_cb.o raw_imp.o raw_ip.o \
	raw_usrreq.o route.o spp_debug.o spp_usrreq.o sys_socket.o \
	sys_net.o tcp_debug.o tcp_input.o tcp_output.o tcp_subr.o \
	tcp_timer.o tcp_usrreq.o udp_usrreq.o uipc_domain.o uipc_mbuf.o \
	uipc_proto.o uipc_socket.o uipc_socket2.o uipc_usrreq.o

all: unix netnix

# d.unix.o must be last object file in the dependency list!
unix: ${SUB} ${KERNOBJ} d.unix.o checksys
	ld -X -i -o unix ${LD_KOBJ} d.unix.o
	size unix
	@echo Compacting symbol table
	-symcompact unix
	@echo Compacting strings table
	-strcompact unix
	@echo rearranging symbols
	-symorder ../pdp/symbols.sort unix
	./checksys unix

# d.netnix.o must be the last object file in the dependency list!
netnix: d.netnix.o
	-ld -X -i -o netnix ${NETOBJ} -lkern d.netnix.o
	size netnix
	@echo Compacting symbol table
	-symcompact netnix
	@echo Compacting strings table - this will take a few minutes
	-strcompact netnix
	@echo rearranging symbols
	-symorder ../pdp/symbols.sort netnix

# Resolve all references between the kernel and the net.  Always regenerate!!!
# This was a constant source of problems during development.  Should really
# include ${NETOBJ} and ${KERNOBJ} on dependency line, but the pdp make doesn't
# have enough table space.
d.unix.o d.netnix.o: netbind FRC
	ld -q -r -d -X -i -o unix.o ${LD_KOBJ}
	ld -q -r -d -X -i -o netnix.o ${NETOBJ} -lkern
	./netbind unix.o netnix.o
	rm unix.o netnix.o
	${AS} - -o d.unix.o d.unix.s
	${AS} - -o d.netnix.o d.netnix.s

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

checksys: ../conf/checksys.c
	${CC} ${CFLAGS} -o $@ ../conf/checksys.c

netbind: ../conf/netbind.c
	${CC} ${CFLAGS} -o $@ ../conf/netbind.c

sys pdp pdpuba pdpmba:
	make -f Make.$@ I=${I} H=${H} M=${M} AS="${AS}" CPP="${CPP}" \
	    CFLAGS="${CFLAGS}" SED="${SED}"

net pdpnet:
	make -f Make.$@ I=${I} H=${H} M=${M} AS="${AS}" \
	    CPP="${CPP} -DSUPERVISOR" CFLAGS="${CFLAGS} -DSUPERVISOR" \
	    SED="${SED}" ED="${ED}"

clean:
	rm -f unix core mklog *.o assym.h genassym checksys
	rm -f netnix netbind d.unix.s d.netnix.s

install:
	install -c -o root -g kmem -m 744 unix ${DESTDIR}/unix
	install -c -o root -g kmem -m 744 netnix ${DESTDIR}/netnix

depend: FRC
	for i in ${SUB}; do \
		make -f Make.$$i CFLAGS="${CFLAGS}" depend; done
	mkdep ${CFLAGS} param.c ioconf.c ../conf/checksys.c ../conf/netbind.c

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
