exit 0
stdout 8803 bytes
OPTS=	-DLAB73 -DUCB_METER
#
# Kernel Makefile for LAB73, a PDP-11/73 on the bench in the lab:
# 2 MB of memory, RQDX3 with two RD53 (ra), one RL02 (rl), a TK50 (tmscp),
# a DHV11 for the terminal lines, a DZV11 and a DRV11-W.  No networking,
# separate I/D space, overlaid kernel.
#
# The overlay lists were laid out for the first version of this machine.
# Since the DZV11, the DRV11-W and the RX02 came in, the kernel does not
# link any more: BASE and OV8 have grown past their limits.
#
#	LAB73 1.3 (2.11BSD) 2024/3/9
#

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

# How the kernel is put together:
#   scb.o comes first of all, param.o last of all;
#   boot.o stays in the base segment, well above address 0 of data;
#   the link needs "-i" for separate I/D.
#
# The assembly language parts and the configuration tables form the
# first group; scb.o heads it, and boot.o is kept near its end.

CONF=	scb.o mch_backup.o mch_click.o mch_copy.o mch_csv.o mch_dump.o \
	mch_start.o mch_trap.o mch_vars.o mch_xxx.o conf.o ioconf.o boot.o 
# calculated text size for CONF
#                                scb.o      0
#                         mch_backup.o      0
#                          mch_click.o      0
#                           mch_copy.o      0
#                            mch_csv.o      0
#                           mch_dump.o      0
#                          mch_start.o      0
#                           mch_trap.o      0
#                           mch_vars.o      0
#                            mch_xxx.o      0
#                               conf.o      0
#                             ioconf.o      0
#                               boot.o      0
#                      File size sum =      0
#           Effective corrected size =      0
BASE=	cons.o dhv.o dkbad.o init_sysent.o kern_clock.o kern_descrip.o \
	kern_mman.o kern_proc.o kern_prot2.o kern_sig.o kern_subr.o kern_synch.o \
	machdep.o ra.o ram.o subr_rmap.o subr_xxx.o sys_inode.o trap.o tty.o \
	tty_conf.o tty_subr.o tty_tty.o ufs_alloc.o ufs_bio.o ufs_bmap.o ufs_dsort.o \
	ufs_fio.o ufs_inode.o ufs_namei.o 
# calculated text size for BASE
#                               cons.o      0
#                                dhv.o      0
#                              dkbad.o      0
#                        init_sysent.o      0
#                         kern_clock.o      0
#                       kern_descrip.o      0
#                          kern_mman.o      0
#                          kern_proc.o      0
#                         kern_prot2.o      0
#                           kern_sig.o      0
#                          kern_subr.o      0
#                         kern_synch.o      0
#                            machdep.o      0
#                                 ra.o      0
#                                ram.o      0
#                          subr_rmap.o      0
#                           subr_xxx.o      0
#                          sys_inode.o      0
#                               trap.o      0
#                                tty.o     -5
#                           tty_conf.o      0
#                           tty_subr.o      0
#                            tty_tty.o      0
#                          ufs_alloc.o      0
#                            ufs_bio.o      0
#                           ufs_bmap.o      0
#                          ufs_dsort.o      0
#                            ufs_fio.o      0
#                          ufs_inode.o      0
#                          ufs_namei.o      0
#                      File size sum =     -5
#           Effective corrected size =   4224
OV1=	sys_generic.o ufs_syscalls.o vfs_vnops.o 
# calculated text size for OV1
#                        sys_generic.o      0
#                       ufs_syscalls.o      0
#                          vfs_vnops.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV2=	kern_acct.o kern_exec.o kern_exit.o kern_fork.o kern_resource.o 
# calculated text size for OV2
#                          kern_acct.o      0
#                          kern_exec.o      0
#                          kern_exit.o      0
#                          kern_fork.o      0
#                      kern_resource.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV3=	clock.o kern_time.o machdep2.o subr_prf.o sys_process.o syscalls.o \
	ufs_mount.o 
# calculated text size for OV3
#                              clock.o      0
#                          kern_time.o      0
#                           machdep2.o      0
#                           subr_prf.o      0
#                        sys_process.o      0
#                           syscalls.o      0
#                          ufs_mount.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV4=	init_main.o kern_prot.o tty_pty.o vm_proc.o vm_swap.o vm_swp.o 
# calculated text size for OV4
#                          init_main.o      0
#                          kern_prot.o      0
#                            tty_pty.o      0
#                            vm_proc.o      0
#                            vm_swap.o      0
#                             vm_swp.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV5=	rl.o tmscp.o tmscpdump.o mem.o 
# calculated text size for OV5
#                                 rl.o      0
#                              tmscp.o      0
#                          tmscpdump.o      0
#                                mem.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV7=	mch_fpsim.o ufs_disksubr.o kern_sysctl.o 
# calculated text size for OV7
#                          mch_fpsim.o      0
#                       ufs_disksubr.o      0
#                        kern_sysctl.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV8=	vm_sched.o vm_text.o kern_pdp.o kern_xxx.o ufs_syscalls2.o ufs_subr.o \
	sys_pipe.o kern_sig2.o subr_log.o 
# calculated text size for OV8
#                           vm_sched.o      0
#                            vm_text.o      0
#                           kern_pdp.o      0
#                           kern_xxx.o      0
#                      ufs_syscalls2.o      0
#                           ufs_subr.o      0
#                           sys_pipe.o      0
#                          kern_sig2.o      0
#                           subr_log.o      0
#                      File size sum =      0
#           Effective corrected size =      0
OV9=	toy.o tty_tb.o lp.o ingreslock.o dz.o rx.o dr.o 
# calculated text size for OV9
#                                toy.o      0
#                             tty_tb.o      0
#                                 lp.o      0
#                         ingreslock.o      0
#                                 dz.o      0
#                                 rx.o      0
#                                 dr.o      0
#                      File size sum =      0
#           Effective corrected size =      0
KERNOBJ=${CONF} ${BASE} ${OV1} ${OV2} ${OV3} ${OV4} ${OV5} \
	${OV6} ${OV7} ${OV8} ${OV9} ${OV10} ${OV11} ${OV12} \
	${OV13} ${OV14} ${OV15} vers.o param.o

# Link order: CONF and BASE, then one -Z per overlay, then -Y to close
# the overlays, and param.o at the very end.
LD_KOBJ=${CONF} ${BASE} \
	-Z ${OV1} -Z ${OV2} -Z ${OV3} -Z ${OV4} -Z ${OV5} \
	-Z ${OV6} -Z ${OV7} -Z ${OV8} -Z ${OV9} -Z ${OV10} \
	-Z ${OV11} -Z ${OV12} -Z ${OV13} -Z ${OV14} -Z ${OV15} \
	-Y vers.o -lkern param.o

all: unix

unix: ${SUB} ${KERNOBJ} checksys
	ld -X -i -o unix ${LD_KOBJ}
	size unix
	-symcompact unix
	-strcompact unix
	-symorder ../pdp/symbols.sort unix
	./checksys unix

${SUB}:
	make -f Make.$@ I=${I} H=${H} M=${M} AS="${AS}" CPP="${CPP}" \
	    CFLAGS="${CFLAGS}" SED="${SED}"

vers.o: FRC
	sh ../conf/newvers.sh
	${CC} -c vers.c

boot.o: boot.s
	${CPP} boot.s | ${AS} -o boot.o

ioconf.o: ioconf.c
	${CC} -c ${CFLAGS} ioconf.c

param.o:
	${CC} -S ${CFLAGS} param.c
	${ED} - param.s < ../conf/:comm-to-bss
	${AS} -u -o param.o param.s
	rm -f param.s

checksys: ../conf/checksys.c
	${CC} ${CFLAGS} -o $@ ../conf/checksys.c

install:
	install -c -o root -g kmem -m 744 unix ${DESTDIR}/unix

clean:
	rm -f unix core mklog *.o assym.h genassym checksys

depend: FRC
	for i in ${SUB}; do make -f Make.$$i CFLAGS="${CFLAGS}" depend; done
	mkdep ${CFLAGS} param.c ioconf.c ../conf/checksys.c

FRC:

# DO NOT DELETE THIS LINE -- mkdep uses it.
# DO NOT PUT ANYTHING AFTER THIS LINE, IT WILL GO AWAY.

stderr 1303 bytes
ovlpack-cli: warning: BASE is 4224 bytes, at or below the 49152 minimum: the kernel refuses a base segment of 48 KiB or less
ovlpack-cli: warning: the size listing does not name scb.o, mch_backup.o, mch_click.o, mch_copy.o, mch_csv.o, mch_dump.o, mch_start.o, mch_trap.o, mch_vars.o, mch_xxx.o, conf.o, ioconf.o, boot.o, cons.o, dhv.o, dkbad.o, init_sysent.o, kern_clock.o, kern_descrip.o, kern_mman.o, kern_proc.o, kern_prot2.o, kern_sig.o, kern_subr.o, kern_synch.o, machdep.o, ra.o, ram.o, subr_rmap.o, subr_xxx.o, sys_inode.o, trap.o, tty_conf.o, tty_subr.o, tty_tty.o, ufs_alloc.o, ufs_bio.o, ufs_bmap.o, ufs_dsort.o, ufs_fio.o, ufs_inode.o, ufs_namei.o, sys_generic.o, ufs_syscalls.o, vfs_vnops.o, kern_acct.o, kern_exec.o, kern_exit.o, kern_fork.o, kern_resource.o, clock.o, kern_time.o, machdep2.o, subr_prf.o, sys_process.o, syscalls.o, ufs_mount.o, init_main.o, kern_prot.o, tty_pty.o, vm_proc.o, vm_swap.o, vm_swp.o, rl.o, tmscp.o, tmscpdump.o, mem.o, mch_fpsim.o, ufs_disksubr.o, kern_sysctl.o, vm_sched.o, vm_text.o, kern_pdp.o, kern_xxx.o, ufs_syscalls2.o, ufs_subr.o, sys_pipe.o, kern_sig2.o, subr_log.o, toy.o, tty_tb.o, lp.o, ingreslock.o, dz.o, rx.o, dr.o (counted as 0 bytes; was the listing pasted whole?)
ovlpack-cli: warning: no group lists a.o, b.o, nothing.o of the size listing
