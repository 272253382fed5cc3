# Run at install time: writes the stamp of the shipped content tree into
# STAMP, the version and a hash of every file the launcher copies over a
# user's copy when the stamps differ (algorithm/ and the information texts;
# the progress file and the record of its titles are the learner's, and
# never shipped). Any change of the shipped content
# gives another stamp, also without a new version.
#   TREE: the content tree in the sources; VERSION; STAMP: the file to write
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${TREE}
     ${TREE}/algorithm/* ${TREE}/home/*)
list(REMOVE_ITEM files home/staty.txt home/tytuly.txt)
list(SORT files)
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 ${TREE}/${file} hash)
  string(APPEND listing "${hash}  ${file}\n")
endforeach()
string(SHA256 hash "${listing}")
file(WRITE ${STAMP} "${VERSION} ${hash}\n")
