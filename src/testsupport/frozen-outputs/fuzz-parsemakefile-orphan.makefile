exit 1
stdout 0 bytes

stderr 105 bytes
ovlpack-cli: $ROOT/fuzz/corpus/parsemakefile/orphan:1: CONF=
ovlpack-cli: error: no overlays in phase 2?
