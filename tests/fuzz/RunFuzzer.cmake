# Runs a libFuzzer target for SECONDS from the seeds in SEEDS with the
# dictionary DICT. What it finds goes to a fresh folder under WORK, never into
# the committed seeds; an input that fails is kept in WORK as crash-*, leak-*,
# timeout-* or oom-*.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -dict=${DICT} -print_final_stats=1 -artifact_prefix=${WORK}/
          ${WORK}/found ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB kept ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
  message(FATAL_ERROR "The fuzzer failed (${result}); inputs kept: ${kept}")
endif()
