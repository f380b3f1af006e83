# The fuzz targets, each tests/fuzz/targets/<name>_fuzz.cpp with its seeds in corpus/<name>/.
set(BW_FUZZ_TARGETS armoury saves scene preferences replay)

# The name a target's LLVMFuzzerTestOneInput takes where several share one program: fuzzArmoury...
function(bw_fuzz_entry_name target out)
  string(SUBSTRING ${target} 0 1 first)
  string(SUBSTRING ${target} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(${out} fuzz${first}${rest} PARENT_SCOPE)
endfunction()
