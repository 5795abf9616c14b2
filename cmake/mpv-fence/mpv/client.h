#pragma once
#error "libmpv is reached only through hosts/mpv: use the MediaPlayer interface"
