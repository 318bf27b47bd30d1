exit 1
stdout 0 bytes

stderr 153 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: error: Can remove no more object files from overlay "OV10"?!
