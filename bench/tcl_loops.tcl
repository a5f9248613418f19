# The twins in Tcl 8.6 of the loops of speed_targets_bench.cpp, each in a
# procedure (so compiled to bytecode, as Tcl runs real code).

# ":loop", "i = i + 1", "if i < n: jump 'loop'": the jump back is a
# continue to the top of an endless loop.
proc jump_loop {n} {
    set i 0
    while 1 {
        set i [expr {$i + 1}]
        if {$i < $n} continue
        break
    }
}

# The same with "gosub 'one'" first, where location "one" runs "x = 1".
proc one {} { global x; set x 1 }
proc gosub_loop {n} {
    set i 0
    while 1 {
        one
        set i [expr {$i + 1}]
        if {$i < $n} continue
        break
    }
}

proc build_text_loop {n} {
    set i 0
    while 1 {
        set t "Line number $i of a long output"
        set i [expr {$i + 1}]
        if {$i < $n} continue
        break
    }
}

# "$s = $s + 'x'" as Tcl grows a text: append, linear in the length.
proc grow_text {n} {
    set s ""
    set i 0
    while 1 {
        append s x
        set i [expr {$i + 1}]
        if {$i < $n} continue
        break
    }
}

# tclsh tcl_loops.tcl LOOP N REPEAT: runs LOOP with N rounds REPEAT times.
# The caller takes the process's CPU time, less that of a run with REPEAT 0.
lassign $argv loop n repeat
for {set k 0} {$k < $repeat} {incr k} { $loop $n }
