#include "tools/assets/DemoScript.h"

namespace tx::assets {

// Timings are frames of 20 ms. The layout below the picture keeps both text
// lines on the plain background, where they read best.
std::string DemoScript::text() {
    return R"(# The demo: every script command once at least.
#   se,SOUND                               a sound effect, once
#   new,ID,IMAGE,X,Y,ALPHA,0,ANGLE,FLAG    a picture under an id (ANGLE in radians)
#   text,ID,X,Y,TEXT,PACE[,SIZE]           a text, one character every PACE frames
#   music,TRACK,LOOP                       a music track; an empty name stops it
#   sleep,FRAMES                           a pause; Space makes it ten times faster
#   delete,ID                              removes what the id shows
#   move,...                               does nothing
music,ttttB,0
new,1,title_back,400,300,255,0,0,1
new,2,logo,400,300,255,0,0,1
sleep,100
delete,2
se,PageA@22.wav
new,3,album03,400,260,255,0,0,0
sleep,25
text,10,64,524,ようこそ、スクリプトの世界へ。,8,28
sleep,250
move,3,400,260
se,PageA@22.wav
new,3,album05,400,260,255,0,0,0
text,11,64,566,スペースで早送り、Escで終了。,0,20
sleep,150
    # The pictures and texts stay on screen after the last line.
music,,-1
)";
}

}  // namespace tx::assets
