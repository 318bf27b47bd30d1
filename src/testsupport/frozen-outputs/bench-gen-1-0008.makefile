exit 1
stdout 0 bytes

stderr 133 bytes
ovlpack-cli: hint: --fewest-moves finds a packing the kernel accepts (N moves)
ovlpack-cli: error: Could not create new overlay name
