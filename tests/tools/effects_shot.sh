#!/usr/bin/env bash
# The README's effect pictures are made by the engine on the SDL backend under
# a headless driver: both are written, the burst shows its pieces fainter the
# older they are, one picture shown four times is cut only once, and a moving
# button's afterimages light up the dimmed background behind it.
set -uo pipefail
tool=$1
work=$(mktemp -d /tmp/tx-effects-shot.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
expect_true() { [ "$(awk "BEGIN { print ($1) ? 1 : 0 }")" = 1 ] || fail "$2"; }

# TX_PROGRAM_RUNNER (Wine) runs a Windows build of the tool.
SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy TX_INSTANCE_LOCK="$work/lock" \
    ${TX_PROGRAM_RUNNER:+"$TX_PROGRAM_RUNNER"} "$tool" "$work" >"$work/stdout" 2>"$work/stderr"
status=$?
sed -i 's/\r$//' "$work/stdout"  # Windows' line ends
if [ "$status" != 0 ]; then
    cat "$work/stderr"
    echo "FAIL: exit status $status"
    exit 1
fi
for name in burst afterimage; do
    size=$(identify -format '%wx%h' "$work/$name.png" 2>/dev/null)
    [ "$size" = 800x600 ] || fail "$name.png is 800 x 600, not '$size'"
done

bursts=$(grep -cxF make_burst_particle "$work/stdout")
cuts=$(grep -c '^cached:' "$work/stdout")
[ "$bursts" = 3 ] || fail "three bursts, not $bursts"
[ "$cuts" = 1 ] || fail "the one picture is cut once, not $cuts times"

mean() { convert "$work/burst.png" -crop "$1" +repage -colorspace gray -format '%[fx:mean*255]' info:; }
sprite=$(mean 192x144+104+68)
young=$(mean 200x150+500+60)
middle=$(mean 220x180+90+330)
old=$(mean 280x220+460+290)
gap=$(mean 60x60+370+0)
echo "sprite $sprite, pieces 2 frames old $young, 24 $middle, 60 $old, empty $gap"
expect_true "$sprite > 120" "the intact picture shows, mean $sprite"
# Pieces at alpha 96 over black, covering their area: far fainter than the picture.
expect_true "$young > 20 && $young < 60" "young pieces cover their area faintly, mean $young"
expect_true "$middle > 5 && $middle < $young" "older pieces spread and fade, mean $middle"
expect_true "$old > 1 && $old < $middle" "the oldest pieces are the faintest, mean $old"
expect_true "$gap < 1" "nothing between the pictures, mean $gap"

# Behind two of the buttons, where only their afterimages lie.
img="$(dirname "$tool")/data/img"
for crop in 30x30+355+200 30x30+565+215; do
    trail=$(convert "$work/afterimage.png" -crop $crop +repage -colorspace gray -format '%[fx:mean*255]' info:)
    back=$(convert "$img/title_back.png" -crop $crop +repage -colorspace gray -format '%[fx:mean*70]' info:)
    echo "trail at $crop: $trail over a background of $back"
    expect_true "$trail > $back + 15" "the afterimages brighten the background at $crop: $trail over $back"
done
exit $failed
