# The halves of platform/sdl/posix/ a page takes as they are: SDL's message
# box and the question to the OpenGL renderer. Every other half it has in web/.
set(TX_FROM_POSIX HostMessageBox RendererChoice)
