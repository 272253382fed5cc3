# Makes the MSI (run by the build's "msi" target, and by the tests for a
# second version): the build folder is installed into a staging folder with
# the same rules that fill the zip, so both carry the same files; wixl-heat
# lists the staged tree as components, wixl builds the installer from
# algorytmy.wxs.in and that list, and msibuild sets what wixl's WiX subset
# cannot say. The MSI is written under a temporary name and renamed, so a
# build cut short leaves no half MSI.
#   VERSION: the product version (major.minor.patch); OUT: the MSI to write;
#   STAGE: a folder of its own to work in (emptied first);
#   BUILD: the build folder to install (into algorytmy/, as in the zip), or
#   ROOT: the folder algorytmy/ of a tree staged already;
#   WIXL, WIXL_HEAT, MSIBUILD, MSIINFO: the tools (found on PATH if unset)
foreach(var VERSION OUT STAGE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build.cmake: ${var} is not set")
  endif()
endforeach()
foreach(tool wixl wixl-heat msibuild msiinfo)
  string(TOUPPER ${tool} var)
  string(REPLACE "-" "_" var ${var})
  if(NOT ${var})
    find_program(${var} ${tool})
    if(NOT ${var})
      message(FATAL_ERROR "build.cmake: ${tool} not found (scripts/packages.d/windows.txt)")
    endif()
  endif()
endforeach()

# The database's strings are Windows-1250 (Codepage in algorytmy.wxs.in).
# Until a database names the code page of its strings, msitools converts
# them with the one libgsf guesses from WINDOWS_LANGUAGE or the locale, and
# wixl 0.101 names none (its Codepage reaches the summary only, and a letter
# the guess lacks crashes it): every tool runs with Polish's, Windows-1250,
# and _ForceCodepage below names it in the database.
set(ENV{WINDOWS_LANGUAGE} pl)

# wixl takes only paths relative to the folder it runs in: every command
# runs in the staging folder.
function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
if(DEFINED ROOT)
  file(COPY ${ROOT}/ DESTINATION ${STAGE}/root)
elseif(DEFINED BUILD)
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}/install --strip)
  file(RENAME ${STAGE}/install/algorytmy ${STAGE}/root)
else()
  message(FATAL_ERROR "build.cmake: set BUILD or ROOT")
endif()
if(NOT EXISTS ${STAGE}/root/algorytmy.exe)
  message(FATAL_ERROR "build.cmake: no algorytmy.exe on top of the staged tree")
endif()

# A ProductCode of its own for each version, the same at every build of it;
# the UpgradeCode in algorytmy.wxs.in never changes.
string(UUID msi_product_code NAMESPACE 3645DA61-5407-4ECE-923E-AA23C5337E11
       NAME "algorytmy ${VERSION}" TYPE SHA1 UPPER)
set(PROJECT_VERSION ${VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/algorytmy.wxs.in ${STAGE}/algorytmy.wxs @ONLY)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/installed ${STAGE}/installed)

# Every staged file but the launcher and the checker, whose components
# (with their Start-menu entries) algorytmy.wxs.in writes itself.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/root/*)
list(REMOVE_ITEM files root/algorytmy.exe root/algorytmy-check.exe)
list(SORT files)
list(JOIN files "\n" listing)
file(WRITE ${STAGE}/files.txt "${listing}\n")
run(${WIXL_HEAT} --prefix root/ --directory-ref INSTALLDIR --component-group Tree
    --var var.Root --win64 INPUT_FILE ${STAGE}/files.txt OUTPUT_FILE ${STAGE}/tree.wxs)

run(${WIXL} -a x64 -D Root=root -D Marker=installed -D Win64=yes -o algorytmy.msi
    algorytmy.wxs tree.wxs)

# What wixl leaves out:
# - the code page of the database's strings, Windows-1250 (a database
#   without one is read in the code page of the machine it is installed on);
# - the product's language in the summary's Template, where Windows
#   Installer wants it (wixl writes 1033 there whatever Language says);
# - the class folder's component is installed only when CLASSDIR is set;
# - that component sets the machine's environment variable
#   ALGORYTMY_CLASSDIR, which the launcher reads, to CLASSDIR, and removes
#   it again with the program (Windows Installer's Environment table: "="
#   set at install, "-" removed at removal, "*" for the whole machine);
# - the older version is removed before the newer is installed, as WiX's
#   MajorUpgrade does by default (wixl schedules it after InstallFinalize);
# - CLASSDIR reaches the part of the install that runs elevated.
set(msi ${STAGE}/algorytmy.msi)
file(WRITE ${STAGE}/_ForceCodepage.idt "\r\n\r\n1250\t_ForceCodepage\r\n")
run(${MSIBUILD} ${msi} -i _ForceCodepage.idt)
execute_process(COMMAND ${MSIINFO} export ${msi} Property OUTPUT_VARIABLE rows)
execute_process(COMMAND ${MSIINFO} suminfo ${msi} OUTPUT_VARIABLE summary)
if(NOT rows MATCHES "\nProductLanguage\t([0-9]+)")
  message(FATAL_ERROR "build.cmake: no ProductLanguage in the Property table")
endif()
set(language ${CMAKE_MATCH_1})
# msibuild -s sets the subject, the author and the template together.
if(NOT summary MATCHES "\nSubject: ([^\n]*)\nAuthor: ([^\n]*)\n")
  message(FATAL_ERROR "build.cmake: no subject and author in the summary")
endif()
set(subject "${CMAKE_MATCH_1}")
set(author "${CMAKE_MATCH_2}")
# run() passes its arguments on as a list: the template's ";" escaped.
run(${MSIBUILD} ${msi} -s "${subject}" "${author}" "x64\;${language}")
run(${MSIBUILD} ${msi} -q
    "UPDATE `Component` SET `Condition` = 'CLASSDIR' WHERE `Component` = 'ClassDir'")
file(WRITE ${STAGE}/Environment.idt
  "Environment\tName\tValue\tComponent_\r\n"
  "s72\tl255\tL255\ts72\r\n"
  "Environment\tEnvironment\r\n"
  "ClassDirVariable\t=-*ALGORYTMY_CLASSDIR\t[CLASSDIR]\tClassDir\r\n")
run(${MSIBUILD} ${msi} -i Environment.idt)
run(${MSIBUILD} ${msi} -q
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('RemoveEnvironmentStrings', 3300)")
run(${MSIBUILD} ${msi} -q
    "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) VALUES ('WriteEnvironmentStrings', 5200)")
run(${MSIBUILD} ${msi} -q
    "UPDATE `InstallExecuteSequence` SET `Sequence` = 1401 WHERE `Action` = 'RemoveExistingProducts'")
set(secure "WIX_DOWNGRADE_DETECTED\\;WIX_UPGRADE_DETECTED\\;CLASSDIR\\;GIVEN_CLASSDIR")
run(${MSIBUILD} ${msi} -q
    "UPDATE `Property` SET `Value` = '${secure}' WHERE `Property` = 'SecureCustomProperties'")

# An UPDATE that matches no row succeeds: each change is read back.
foreach(check "_ForceCodepage;\n1250\t_ForceCodepage"
              "Component;ClassDir\t[^\t]*\t[^\t]*\t[^\t]*\tCLASSDIR\t"
              "InstallExecuteSequence;RemoveExistingProducts\t\t1401"
              "InstallExecuteSequence;WriteEnvironmentStrings\t\t5200"
              "Environment;ClassDirVariable\t=-\\*ALGORYTMY_CLASSDIR\t\\[CLASSDIR\\]\tClassDir"
              "Property;SecureCustomProperties\t[^\n]*GIVEN_CLASSDIR")
  list(GET check 0 table)
  list(GET check 1 pattern)
  execute_process(COMMAND ${MSIINFO} export ${msi} ${table} OUTPUT_VARIABLE rows
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT rows MATCHES "${pattern}")
    message(FATAL_ERROR "build.cmake: the change of the ${table} table did not take")
  endif()
endforeach()
execute_process(COMMAND ${MSIINFO} suminfo ${msi} OUTPUT_VARIABLE summary)
if(NOT summary MATCHES "\nSubject: ([^\n]*)\nAuthor: ([^\n]*)\n.*\nTemplate: ([^\n]*)\n"
   OR NOT CMAKE_MATCH_1 STREQUAL subject OR NOT CMAKE_MATCH_2 STREQUAL author
   OR NOT CMAKE_MATCH_3 STREQUAL "x64;${language}")
  message(FATAL_ERROR "build.cmake: the change of the summary did not take")
endif()

file(RENAME ${msi} ${OUT})
message(STATUS "made ${OUT}")
