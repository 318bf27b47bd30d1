exit 0
stdout 13582 bytes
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
#                                scb.o    166
#                         mch_backup.o    212
#                          mch_click.o    682
#                           mch_copy.o    177
#                            mch_csv.o      0
#                           mch_dump.o    164
#                         mch_dzpdma.o    303
#                         mch_KScall.o    147
#                        mch_profile.o    576
#                          mch_start.o    590
#                           mch_trap.o    638
#                           mch_vars.o    631
#                            mch_xxx.o    275
#                               conf.o    317
#                             ioconf.o    380
#                               boot.o    410
#                      File size sum =   5668
#           Effective corrected size =   5696
NCONF=	net_copy.o net_csv.o net_mbuf.o net_scb.o net_SKcall.o net_trap.o \
	net_xxx.o 
# calculated text size for NCONF
#                           net_copy.o     83
#                            net_csv.o    838
#                           net_mbuf.o     88
#                            net_scb.o    346
#                         net_SKcall.o    181
#                           net_trap.o    603
#                            net_xxx.o    503
#                      File size sum =   2642
#           Effective corrected size =   2688
BASE=	br.o cons.o dh.o dhu.o dhv.o dr.o dz.o hk.o ht.o init_sysent.o \
	kern_clock.o kern_descrip.o kern_mman.o kern_proc.o kern_prot2.o kern_subr.o \
	kern_synch.o lp.o machdep.o ra.o ram.o rk.o rl.o rx.o si.o subr_rmap.o \
	sys_kern.o tm.o ts.o tty.o tty_conf.o tty_tb.o ufs_alloc.o ufs_bio.o \
	ufs_fio.o ufs_inode.o ufs_namei.o vm_proc.o vm_sched.o vm_swap.o xp.o \
	quota_subr.o 
# calculated text size for BASE
#                                 br.o    589
#                               cons.o   1250
#                                 dh.o    353
#                                dhu.o    855
#                                dhv.o   1577
#                                 dr.o   1251
#                                 dz.o   1455
#                                 hk.o    899
#                                 ht.o    786
#                        init_sysent.o   1829
#                         kern_clock.o    331
#                       kern_descrip.o    831
#                          kern_mman.o    188
#                          kern_proc.o    492
#                         kern_prot2.o    419
#                          kern_subr.o    781
#                         kern_synch.o    422
#                                 lp.o   1259
#                            machdep.o   1328
#                                 ra.o   1047
#                                ram.o    836
#                                 rk.o    488
#                                 rl.o    597
#                                 rx.o   1400
#                                 si.o   1373
#                          subr_rmap.o    995
#                           sys_kern.o    353
#                                 tm.o   2958
#                                 ts.o    117
#                                tty.o    284
#                           tty_conf.o   1403
#                             tty_tb.o    511
#                          ufs_alloc.o   1903
#                            ufs_bio.o    765
#                            ufs_fio.o    117
#                          ufs_inode.o    177
#                          ufs_namei.o   1191
#                            vm_proc.o   1070
#                           vm_sched.o   1053
#                            vm_swap.o   9030
#                                 xp.o   1757
#                         quota_subr.o   1061
#                      File size sum =  47381
#        Thunks of overlay functions =   1592
#           Effective corrected size =  57344
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o    644
#                       ufs_syscalls.o   4815
#                          vfs_vnops.o   2463
#                      File size sum =   7922
#           Effective corrected size =   7936
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o \
	kern_prot.o 
# calculated text size for OV2
#                          kern_acct.o   1435
#                          kern_exec.o    625
#                          kern_exit.o    968
#                          kern_fork.o   3976
#                      kern_resource.o    425
#                          kern_prot.o    656
#                      File size sum =   8085
#           Effective corrected size =   8128
OV3=	kern_time.o sys_process.o ufs_mount.o ufs_subr.o uipc_syscalls.o 
# calculated text size for OV3
#                          kern_time.o   1175
#                        sys_process.o   1892
#                          ufs_mount.o    958
#                           ufs_subr.o    821
#                      uipc_syscalls.o   2455
#                      File size sum =   7301
#           Effective corrected size =   7360
OV4=	dkbad.o kern_sig.o mem.o subr_xxx.o trap.o tty_pty.o tty_tty.o 
# calculated text size for OV4
#                              dkbad.o      0
#                           kern_sig.o     80
#                                mem.o   2132
#                           subr_xxx.o   1834
#                               trap.o   1637
#                            tty_pty.o    357
#                            tty_tty.o   1806
#                      File size sum =   7846
#           Effective corrected size =   7872
OV5=	quota_kern.o quota_ufs.o quota_sys.o ufs_bmap.o sys_pipe.o 
# calculated text size for OV5
#                         quota_kern.o    840
#                          quota_ufs.o   1553
#                          quota_sys.o   1463
#                           ufs_bmap.o    616
#                           sys_pipe.o   2597
#                      File size sum =   7069
#           Effective corrected size =   7104
OV6=	clock.o dn.o init_main.o kern_pdp.o machdep2.o subr_prf.o syscalls.o \
	subr_log.o toy.o vm_swp.o 
# calculated text size for OV6
#                              clock.o    389
#                                 dn.o   4075
#                          init_main.o    300
#                           kern_pdp.o    255
#                           machdep2.o    180
#                           subr_prf.o    941
#                           syscalls.o    348
#                           subr_log.o    167
#                                toy.o    102
#                             vm_swp.o    524
#                      File size sum =   7281
#           Effective corrected size =   7296
OV7=	ufs_disksubr.o ufs_dsort.o ufs_syscalls2.o kern_sig2.o 
# calculated text size for OV7
#                       ufs_disksubr.o   4703
#                          ufs_dsort.o    694
#                      ufs_syscalls2.o   2414
#                          kern_sig2.o    243
#                      File size sum =   8054
#           Effective corrected size =   8064
OV8=	mch_fpsim.o kern_sysctl.o kern_xxx.o ingreslock.o vm_text.o 
# calculated text size for OV8
#                          mch_fpsim.o   1530
#                        kern_sysctl.o   1778
#                           kern_xxx.o   1626
#                         ingreslock.o   1869
#                            vm_text.o    975
#                      File size sum =   7778
#           Effective corrected size =   7808
OV9=	tmscp.o 
# calculated text size for OV9
#                              tmscp.o   7641
#                      File size sum =   7641
#           Effective corrected size =   7680
OV10=	sys_inode.o tmscpdump.o 
# calculated text size for OV10
#                          sys_inode.o   6031
#                          tmscpdump.o    582
#                      File size sum =   6613
#           Effective corrected size =   6656
OV11=	tty_subr.o 
# calculated text size for OV11
#                           tty_subr.o   3131
#                      File size sum =   3131
#           Effective corrected size =   3136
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
