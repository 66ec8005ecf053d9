# trimlet_qt_precompiled(<target>): the window libraries' files each include
# Qt Widgets, whose headers cost a second or two a file to parse; one
# precompiled copy per library saves minutes of every clean build.
function(trimlet_qt_precompiled target)
  target_precompile_headers(${target} PRIVATE <QtWidgets>)
endfunction()
