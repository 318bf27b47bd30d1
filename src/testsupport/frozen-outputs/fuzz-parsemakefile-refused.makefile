exit 1
stdout 0 bytes

stderr 125 bytes
ovlpack-cli: $ROOT/fuzz/corpus/parsemakefile/refused:2: LIBS=	-lkern
ovlpack-cli: error: "LIBS" is not a valid overlay name!
