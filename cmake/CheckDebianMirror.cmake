# scripts/debian-mirror.sh on sample apt sources: it picks the source that
# carries the Debian archive and passes over security, vendor and disabled ones.
#   cmake -DSOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P CheckDebianMirror.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
set(failures "")

# A case is an etc folder of its own: sample() writes its files, expect() runs
# the script on it.
function(sample case path text)
  file(WRITE "${WORK_DIR}/${case}/${path}" "${text}")
endfunction()

function(expect case mirror)
  set(etc "${WORK_DIR}/${case}")
  file(MAKE_DIRECTORY "${etc}/apt/sources.list.d")
  execute_process(COMMAND bash "${SOURCE_DIR}/scripts/debian-mirror.sh" "${etc}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL mirror OR NOT err STREQUAL "")
    set(failures "${failures}\n  ${case}: expected '${mirror}', got '${out}' (exit ${rc}) ${err}" PARENT_SCOPE)
  endif()
endfunction()

set(bookworm "ID=debian\nVERSION_CODENAME=bookworm\n")

# As Debian 12's installer writes it, with comments inside the stanzas.
sample(deb822 os-release "${bookworm}")
sample(deb822 apt/sources.list.d/debian.sources [=[Types: deb
# http://snapshot.example/archive/debian/20250520T000000Z
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
# http://snapshot.example/archive/debian-security/20250520T000000Z
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
]=])
expect(deb822 "http://mirror.example/debian")

# Security first (both forms), options in brackets, a deb-src and a commented line before the mirror.
sample(one_line os-release "${bookworm}")
sample(one_line apt/sources.list [=[# deb cdrom:[Debian GNU/Linux 12 _Bookworm_ - Official amd64 DVD]/ bookworm main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] https://mirror.example/debian-security bookworm-security main
deb http://mirror.example/debian bullseye/updates main
deb-src http://src.example/debian bookworm main
  deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] https://mirror.example/debian/ bookworm main # the mirror
deb http://later.example/debian bookworm main
]=])
expect(one_line "https://mirror.example/debian/")

# Security sources at addresses of their own (a caching proxy's paths) are told
# by their suites alone.
sample(security_suites os-release "${bookworm}")
sample(security_suites apt/sources.list.d/security.sources [=[Types: deb
URIs: http://proxy.example:3142/security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
]=])
sample(security_suites apt/sources.list [=[deb http://proxy.example:3142/security bookworm-security main
deb http://proxy.example:3142/old-security bullseye/updates main
deb http://proxy.example:3142/debian bookworm main
]=])
expect(security_suites "http://proxy.example:3142/debian")

# A mirror in a folder of the machine's (try-release.sh binds it into its root).
sample(file_mirror apt/sources.list [=[deb file:/srv/mirror/debian trixie main
]=])
expect(file_mirror "file:/srv/mirror/debian")

# Vendors only: their own suites, and one with Debian's suite name but a key of its own.
sample(vendors os-release "${bookworm}")
sample(vendors apt/sources.list.d/nodesource.sources [=[Types: deb
URIs: https://vendor.example/node_20.x
Suites: nodistro
Components: main
Signed-By: /usr/share/keyrings/nodesource.gpg
]=])
sample(vendors apt/sources.list.d/boards.sources [=[Types: deb
URIs: http://boards.example/debian/
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/boards-archive-keyring.gpg
]=])
sample(vendors apt/sources.list.d/cloud.list [=[deb https://cloud.example/apt cloud-sdk-bookworm main
]=])
expect(vendors "")

expect(none "")

# A disabled source, a deb-src one and one signed by a key block pass; of several
# URIs the first one debootstrap can fetch from; a release newer than the names
# known is the machine's own codename; field names in any case.
sample(details os-release "PRETTY_NAME=\"Debian GNU/Linux 16 (nextone)\"\nID=debian\nVERSION_CODENAME=\"nextone\"\n")
sample(details apt/sources.list.d/a-off.sources [=[Types: deb
URIs: http://off.example/debian
Suites: nextone
Components: main
Enabled: no
]=])
sample(details apt/sources.list.d/b-src.sources [=[Types: deb-src
URIs: http://src.example/debian
Suites: nextone
Components: main
]=])
sample(details apt/sources.list.d/c-keyblock.sources [=[Types: deb
URIs: http://vendor.example/debian
Suites: nextone
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBFyBtBIBEAC7mqc6oF8RE4P0HoeIUpWzU5ZE6EyEJUIkLpMN5Pu2Zmg0BmkS
 -----END PGP PUBLIC KEY BLOCK-----
]=])
sample(details apt/sources.list.d/debian.sources [=[types: deb deb-src
uris: mirror+file:/etc/apt/mirrors/debian.list http://second.example/debian
  http://third.example/debian
suites: nextone-updates
components: main
]=])
sample(details apt/sources.list [=[deb http://list.example/debian nextone main
]=])
expect(details "http://second.example/debian")

# The deb822 files come before sources.list, and sources.list before the other
# one-line files; a vendor's Debian-named suite signed by its own key gives way.
sample(order apt/sources.list.d/vendor.sources [=[Types: deb
URIs: http://vendor.example/debian
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/vendor-keyring.gpg
]=])
sample(order apt/sources.list [=[deb http://list.example/debian trixie main
]=])
sample(order apt/sources.list.d/early.list [=[deb http://early.example/debian trixie main
]=])
expect(order "http://list.example/debian")

if(failures)
  message(FATAL_ERROR "debian-mirror.sh:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
