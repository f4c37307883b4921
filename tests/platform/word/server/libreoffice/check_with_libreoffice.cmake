# Fills a document with wordscript, converts it to text with LibreOffice, the
# real peer, and checks that every answer is there and no placeholder is left.
# Called as: cmake -DWORDSCRIPT=<tool> -DSOFFICE=<soffice> -DSCRIPT=<fill.vbs>
#                  -DTEMPLATE=<note.docx> -DWORK_DIR=<dir> -P check_with_libreoffice.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${TEMPLATE}" DESTINATION "${WORK_DIR}")
execute_process(COMMAND "${WORDSCRIPT}" "${SCRIPT}" WORKING_DIRECTORY "${WORK_DIR}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "^filled.docx True")
  message(FATAL_ERROR "wordscript failed (${status}):\n${out}\n${err}")
endif()

# A profile of its own, so that parallel runs and a user's LibreOffice do not collide.
execute_process(COMMAND "${SOFFICE}" "-env:UserInstallation=file://${WORK_DIR}/profile" --headless
                        --convert-to "txt:Text (encoded):UTF8" --outdir "${WORK_DIR}" "${WORK_DIR}/filled.docx"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK_DIR}/filled.txt")
  message(FATAL_ERROR "LibreOffice did not convert the document (${status}):\n${out}\n${err}")
endif()
# Read line by line: that also drops the byte-order mark LibreOffice writes.
file(STRINGS "${WORK_DIR}/filled.txt" lines ENCODING UTF-8)
string(JOIN "\n" text ${lines})

set(problems "")
# Each answer as it must appear, case adaptation included ("ЛИТЕРАТУРНЫЙ ОБЗОР"
# is in capitals, so its replacement is too), with the paragraph it starts.
foreach(line
    "Северный технический университет"
    "ПОЯСНИТЕЛЬНАЯ ЗАПИСКА к дипломному проекту на тему «Учёт заявок на ремонт»"
    "Руководитель: П.П. Петров"
    "Архангельск 2025"
    "Ремонт требует учёта."
    "[Дальнейший текст введения.]"
    "ОБЗОР ЛИТЕРАТУРЫ"
    "Цель достигнута.")
  string(FIND "\n${text}\n" "\n${line}\n" at)
  if(at EQUAL -1)
    string(APPEND problems "no line \"${line}\"\n")
  endif()
endforeach()
foreach(placeholder "Наименование вуза" "тема проекта" "И.О. Фамилия" "Город" "Шаблоны_" "ЛИТЕРАТУРНЫЙ")
  string(FIND "${text}" "${placeholder}" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "placeholder \"${placeholder}\" is still there\n")
  endif()
endforeach()
# The list keeps its numbering through copy and paste.
if(NOT text MATCHES "1\\.[ \t]*Первая задача" OR NOT text MATCHES "2\\.[ \t]*Вторая задача")
  string(APPEND problems "the numbered list lost its numbers\n")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "${problems}--- text\n${text}")
endif()
