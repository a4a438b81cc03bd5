# The simulator's pacing plots; plot.sh prepares the data and sets datadir, outdir, profiles
# (the profile names, space-separated) and hours (the longest game time of the timeline). Game time runs on a logarithmic axis in hours, from the
# first minute to the weeks an idle player takes.
n = words(profiles)
set datafile separator whitespace
set logscale x
set xrange [1.0/120:hours]
set xtics ("1 min" 1.0/60, "10 min" 1.0/6, "1 h" 1, "6 h" 6, "1 d" 24, "1 wk" 168, "4 wk" 672)
set grid xtics ytics lc rgb "#dddddd"
set border lc rgb "#555555"
set key top left box opaque
# Profiles that play alike draw the same line: every other one is wide under a dashed one, so
# that both stay in sight.
set style line 1 lc rgb "#4d7cff" lw 2
set style line 2 lc rgb "#ff8a3d" lw 5
set style line 3 lc rgb "#34c773" lw 2
set style line 4 lc rgb "#8d5cf6" lw 2 dt (6, 4)
set style line 5 lc rgb "#ff4d6d" lw 5
set style line 6 lc rgb "#22b8cf" lw 2 dt (6, 4)
timeline(p) = sprintf("%s/timeline-%s.dat", datadir, p)
reached(kind, p) = sprintf("%s/%s-%s.dat", datadir, kind, p)
font = "Noto Sans,10"

# Coins, one panel per profile side by side, all on the same scale.
coinsMax = 1
do for [i = 1:n] {
  stats timeline(word(profiles, i)) using 2 nooutput
  if (STATS_max > coinsMax) { coinsMax = STATS_max }
}
set yrange [0:ceil(coinsMax)]
unset key
set terminal pngcairo size (n > 1 ? 360 * n : 480), 360 font font
set output outdir . "/money.png"
set multiplot layout 1, n title "Coins over game time (log10)"
do for [i = 1:n] {
  set title word(profiles, i)
  set xlabel "game time"
  set ylabel (i == 1 ? "log10 coins" : "")
  plot timeline(word(profiles, i)) using 1:2 with lines ls ((i - 1) % 6 + 1) notitle
}
unset multiplot
unset title
# Coins, income and gems never go below zero: each axis starts there.
set yrange [0:*]
set key top left box opaque

set terminal pngcairo size 720, 420 font font
set output outdir . "/income.png"
set title "Income over game time"
set xlabel "game time"
set ylabel "log10 coins per second"
plot for [i = 1:n] timeline(word(profiles, i)) using 1:3 with lines ls ((i - 1) % 6 + 1) title word(profiles, i)

set output outdir . "/gems.png"
set title "Gems over game time"
set ylabel "gems"
plot for [i = 1:n] timeline(word(profiles, i)) using 1:4 with lines ls ((i - 1) % 6 + 1) title word(profiles, i)

set terminal pngcairo size 1080, 380 font font
set output outdir . "/milestones.png"
set multiplot layout 1, 3 title "Milestones reached over game time"
set ylabel "reached"
set yrange [0:*]
set offsets 0, 0, graph 0.1, 0
do for [kind in "epochs planets creatures"] {
  set title kind
  if (kind eq "creatures") { set ytics 5 } else { set ytics 1 }
  plot for [i = 1:n] reached(kind, word(profiles, i)) using 1:2 with steps ls ((i - 1) % 6 + 1) title word(profiles, i)
}
unset multiplot
set yrange [0:*]
set offsets 0, 0, 0, 0
set ytics autofreq

# The overview the README shows: the four side by side, small.
set terminal pngcairo size 960, 640 font "Noto Sans,9"
set output outdir . "/pacing.png"
set multiplot layout 2, 2 title "Pacing of the content, by player profile"
set offsets 0, 0, graph 0.06, 0
set key top left box opaque font "Noto Sans,8"
set title "Coins"
set ylabel "log10 coins"
plot for [i = 1:n] timeline(word(profiles, i)) using 1:2 with lines ls ((i - 1) % 6 + 1) title word(profiles, i)
set title "Income"
set ylabel "log10 coins/s"
plot for [i = 1:n] timeline(word(profiles, i)) using 1:3 with lines ls ((i - 1) % 6 + 1) title word(profiles, i)
set title "Gems"
set ylabel "gems"
plot for [i = 1:n] timeline(word(profiles, i)) using 1:4 with lines ls ((i - 1) % 6 + 1) title word(profiles, i)
set title "Epochs reached"
set ylabel "epochs"
set yrange [0:*]
set ytics 1
plot for [i = 1:n] reached("epochs", word(profiles, i)) using 1:2 with steps ls ((i - 1) % 6 + 1) title word(profiles, i)
unset multiplot
