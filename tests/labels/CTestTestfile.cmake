# A tree whose tests the label check refuses: one without a label, one that
# is only slow, one with a label outside the list; two that pass.
add_test(labelled "true")
set_tests_properties(labelled PROPERTIES LABELS "headless")
add_test(slow_too "true")
set_tests_properties(slow_too PROPERTIES LABELS "player;slow")
add_test(bare "true")
add_test(only_slow "true")
set_tests_properties(only_slow PROPERTIES LABELS "slow")
add_test(odd "true")
set_tests_properties(odd PROPERTIES LABELS "qt;fast")
