exit 0
stdout 13320 bytes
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
#	2.10	(2.11BSD GTE) 1997/11/28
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
#                                scb.o    322
#                         mch_backup.o    339
#                          mch_click.o    554
#                           mch_copy.o    503
#                            mch_csv.o    149
#                           mch_dump.o    339
#                         mch_dzpdma.o    177
#                         mch_KScall.o    319
#                        mch_profile.o    630
#                          mch_start.o    460
#                           mch_trap.o    597
#                           mch_vars.o    230
#                            mch_xxx.o    679
#                               conf.o    425
#                             ioconf.o    407
#                               boot.o    793
#                      File size sum =   6923
#           Effective corrected size =   6976
NCONF=	net_copy.o net_csv.o net_mbuf.o net_scb.o net_SKcall.o net_trap.o \
	net_xxx.o 
# calculated text size for NCONF
#                           net_copy.o    407
#                            net_csv.o    640
#                           net_mbuf.o    527
#                            net_scb.o     53
#                         net_SKcall.o    428
#                           net_trap.o    692
#                            net_xxx.o    236
#                      File size sum =   2983
#           Effective corrected size =   3008
BASE=	br.o cons.o dh.o dhu.o dr.o dz.o hk.o ht.o init_sysent.o kern_clock.o \
	kern_descrip.o kern_mman.o kern_proc.o kern_prot.o kern_prot2.o kern_subr.o \
	kern_synch.o lp.o machdep.o ra.o ram.o rk.o rl.o rx.o si.o subr_rmap.o \
	sys_inode.o sys_kern.o tm.o ts.o tty.o tty_conf.o tty_subr.o tty_tb.o \
	ufs_alloc.o ufs_bio.o ufs_fio.o ufs_inode.o ufs_namei.o vm_proc.o \
	vm_sched.o vm_swap.o xp.o quota_subr.o 
# calculated text size for BASE
#                                 br.o    639
#                               cons.o    340
#                                 dh.o    445
#                                dhu.o     92
#                                 dr.o    907
#                                 dz.o   1185
#                                 hk.o   1019
#                                 ht.o    183
#                        init_sysent.o    528
#                         kern_clock.o    395
#                       kern_descrip.o    706
#                          kern_mman.o   3193
#                          kern_proc.o    446
#                          kern_prot.o    701
#                         kern_prot2.o      0
#                          kern_subr.o    488
#                         kern_synch.o   2854
#                                 lp.o    241
#                            machdep.o   1183
#                                 ra.o   3818
#                                ram.o   1072
#                                 rk.o    683
#                                 rl.o    219
#                                 rx.o   3936
#                                 si.o    704
#                          subr_rmap.o    806
#                          sys_inode.o    483
#                           sys_kern.o      0
#                                 tm.o   8541
#                                 ts.o    437
#                                tty.o   1220
#                           tty_conf.o    477
#                           tty_subr.o    143
#                             tty_tb.o      0
#                          ufs_alloc.o   2313
#                            ufs_bio.o    220
#                            ufs_fio.o    736
#                          ufs_inode.o    642
#                          ufs_namei.o    485
#                            vm_proc.o   1016
#                           vm_sched.o    577
#                            vm_swap.o     86
#                                 xp.o   1390
#                         quota_subr.o    502
#                      File size sum =  46051
#        Thunks of overlay functions =   1248
#           Effective corrected size =  57216
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o   2232
#                       ufs_syscalls.o   4393
#                          vfs_vnops.o   1311
#                      File size sum =   7936
#           Effective corrected size =   7936
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o \
	dhv.o 
# calculated text size for OV2
#                          kern_acct.o   1650
#                          kern_exec.o    487
#                          kern_exit.o      0
#                          kern_fork.o   1320
#                      kern_resource.o   1419
#                                dhv.o   1585
#                      File size sum =   6461
#           Effective corrected size =   6464
OV3=	kern_time.o sys_process.o ufs_mount.o ufs_subr.o uipc_syscalls.o 
# calculated text size for OV3
#                          kern_time.o   1206
#                        sys_process.o   1931
#                          ufs_mount.o    703
#                           ufs_subr.o      0
#                      uipc_syscalls.o   2796
#                      File size sum =   6636
#           Effective corrected size =   6656
OV4=	dkbad.o kern_sig.o mem.o subr_xxx.o trap.o tty_pty.o tty_tty.o 
# calculated text size for OV4
#                              dkbad.o   2516
#                           kern_sig.o     63
#                                mem.o    756
#                           subr_xxx.o    676
#                               trap.o   1218
#                            tty_pty.o   1113
#                            tty_tty.o   1849
#                      File size sum =   8191
#           Effective corrected size =   8192
OV5=	quota_kern.o quota_ufs.o quota_sys.o ufs_bmap.o sys_pipe.o 
# calculated text size for OV5
#                         quota_kern.o   1509
#                          quota_ufs.o   3664
#                          quota_sys.o    344
#                           ufs_bmap.o    718
#                           sys_pipe.o   1839
#                      File size sum =   8074
#           Effective corrected size =   8128
OV6=	clock.o dn.o init_main.o kern_pdp.o machdep2.o subr_prf.o syscalls.o \
	subr_log.o toy.o vm_swp.o 
# calculated text size for OV6
#                              clock.o   1987
#                                 dn.o    760
#                          init_main.o    513
#                           kern_pdp.o    419
#                           machdep2.o    384
#                           subr_prf.o   1802
#                           syscalls.o    541
#                           subr_log.o    826
#                                toy.o    277
#                             vm_swp.o    277
#                      File size sum =   7786
#           Effective corrected size =   7808
OV7=	ufs_disksubr.o ufs_dsort.o ufs_syscalls2.o kern_sig2.o 
# calculated text size for OV7
#                       ufs_disksubr.o    431
#                          ufs_dsort.o   1288
#                      ufs_syscalls2.o   3518
#                          kern_sig2.o   2719
#                      File size sum =   7956
#           Effective corrected size =   8000
OV8=	mch_fpsim.o kern_sysctl.o kern_xxx.o ingreslock.o vm_text.o 
# calculated text size for OV8
#                          mch_fpsim.o   1456
#                        kern_sysctl.o    718
#                           kern_xxx.o    595
#                         ingreslock.o    625
#                            vm_text.o   4773
#                      File size sum =   8167
#           Effective corrected size =   8192
OV9=	tmscp.o tmscpdump.o 
# calculated text size for OV9
#                              tmscp.o   2223
#                          tmscpdump.o   5565
#                      File size sum =   7788
#           Effective corrected size =   7808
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
