exit 1
stdout 0 bytes

stderr 54 bytes
ovlpack-cli: error: Could not create new overlay name
