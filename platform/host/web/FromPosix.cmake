# The halves of platform/host/posix/ a page takes as they are: its C library
# is POSIX's. Every other half it has in web/.
set(TX_FROM_POSIX CommandLine HostFile PathName SjisText StandardOutput)
