exit 0
stdout 749 bytes
# head
H=  ../h
NCONF=	n.o 
# calculated text size for NCONF
#                                  n.o      0
#                      File size sum =      0
#           Effective corrected size =      0
CONF=	scb.o c.o x.o 
# calculated text size for CONF
#                                scb.o   1088
#                                  c.o      0
#                                  x.o      0
#                      File size sum =   1088
#           Effective corrected size =   1088
OV3=	a.o comment.o 
# calculated text size for OV3
#                                  a.o      0
#                            comment.o      0
#                      File size sum =      0
#           Effective corrected size =      0
KERNOBJ=${CONF}
# KERNOBJ=
tail

stderr 1188 bytes
ovlpack-cli: warning: the size listing does not name n.o, c.o, x.o, a.o, comment.o (counted as 0 bytes; was the listing pasted whole?)
ovlpack-cli: warning: no group lists boot.o, clock.o, conf.o, cons.o, dhv.o, dkbad.o, dr.o, dz.o, ingreslock.o, init_main.o, init_sysent.o, ioconf.o, kern_acct.o, kern_clock.o, kern_descrip.o, kern_exec.o, kern_exit.o, kern_fork.o, kern_mman.o, kern_pdp.o, kern_proc.o, kern_prot.o, kern_prot2.o, kern_resource.o, kern_sig.o, kern_sig2.o, kern_subr.o, kern_synch.o, kern_sysctl.o, kern_time.o, kern_xxx.o, lp.o, machdep.o, machdep2.o, mch_backup.o, mch_click.o, mch_copy.o, mch_csv.o, mch_dump.o, mch_fpsim.o, mch_start.o, mch_trap.o, mch_vars.o, mch_xxx.o, mem.o, ra.o, ram.o, rl.o, rx.o, subr_log.o, subr_prf.o, subr_rmap.o, subr_xxx.o, sys_generic.o, sys_inode.o, sys_pipe.o, sys_process.o, syscalls.o, tmscp.o, tmscpdump.o, toy.o, trap.o, tty.o, tty_conf.o, tty_pty.o, tty_subr.o, tty_tb.o, tty_tty.o, ufs_alloc.o, ufs_bio.o, ufs_bmap.o, ufs_disksubr.o, ufs_dsort.o, ufs_fio.o, ufs_inode.o, ufs_mount.o, ufs_namei.o, ufs_subr.o, ufs_syscalls.o, ufs_syscalls2.o, vfs_vnops.o, vm_proc.o, vm_sched.o, vm_swap.o, vm_swp.o, vm_text.o of the size listing
