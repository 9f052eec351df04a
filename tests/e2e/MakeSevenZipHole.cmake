# Repacks the bundled target range with 7-Zip (WinZip AES-256, AE-2) into OUT:
# seven-zip.zip, seven-zip-changed.zip (one byte of Holemap.json's encrypted data
# changed) and the key files that open them with the right and a wrong password.
cmake_minimum_required(VERSION 3.25)
file(READ "${KEYS}" keys)
string(JSON samplePassword GET "${keys}" "assets://TargetRange/Sample/Hole01.zip")
set(password "7z-Hole-Pass_01")
set(work "${OUT}/seven-zip")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(REMOVE "${OUT}/seven-zip.zip" "${OUT}/seven-zip-changed.zip")

execute_process(COMMAND "${SEVENZIP}" x -bd -bso0 "-p${samplePassword}" "-o${work}" "${SAMPLE}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "7-Zip could not extract ${SAMPLE}")
endif()
execute_process(COMMAND "${SEVENZIP}" a -tzip -bd -bso0 -mem=AES256 "-p${password}" "${OUT}/seven-zip.zip" .
  WORKING_DIRECTORY "${work}" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "7-Zip could not write ${OUT}/seven-zip.zip")
endif()

# The first "Holemap.json" in the file is the name in its local header.
file(READ "${OUT}/seven-zip.zip" hex HEX)
string(HEX "Holemap.json" name)
string(FIND "${hex}" "${name}" at)
if(at LESS 0)
  message(FATAL_ERROR "no Holemap.json in ${OUT}/seven-zip.zip")
endif()
math(EXPR nameAt "${at} / 2")
math(EXPR extraLengthAt "(${nameAt} - 2) * 2")
string(SUBSTRING "${hex}" ${extraLengthAt} 4 extraLength)
string(SUBSTRING "${extraLength}" 0 2 low)
string(SUBSTRING "${extraLength}" 2 2 high)
math(EXPR extra "0x${high}${low}")
# After the name and extra field come the 16-byte salt and the 2-byte verifier.
math(EXPR target "${nameAt} + 12 + ${extra} + 18 + 3")
math(EXPR targetHex "${target} * 2")
string(SUBSTRING "${hex}" ${targetHex} 2 byte)
math(EXPR changed "(0x${byte} + 1) % 256")
math(EXPR octal1 "${changed} / 64")
math(EXPR octal2 "(${changed} / 8) % 8")
math(EXPR octal3 "${changed} % 8")
file(COPY_FILE "${OUT}/seven-zip.zip" "${OUT}/seven-zip-changed.zip")
execute_process(COMMAND sh -c "printf '\\${octal1}${octal2}${octal3}' | dd of='${OUT}/seven-zip-changed.zip' bs=1 seek=${target} conv=notrunc status=none"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "could not change a byte of ${OUT}/seven-zip-changed.zip")
endif()

file(WRITE "${OUT}/seven-zip-keys.json"
  "{\"${OUT}/seven-zip.zip\": \"${password}\", \"${OUT}/seven-zip-changed.zip\": \"${password}\"}")
file(WRITE "${OUT}/seven-zip-wrong-keys.json" "{\"${OUT}/seven-zip.zip\": \"not-${password}\"}")
