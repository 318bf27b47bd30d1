exit 1
stdout 0 bytes

stderr 74 bytes
ovlpack-cli: error: Can remove no more object files from overlay "BASE"?!
