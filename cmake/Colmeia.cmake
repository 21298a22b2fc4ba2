# Shared helpers for the project's targets.

# Precompiled Qt headers, shared by every target that asks for them: a large part of the build time.
function(colmeia_pch target)
  target_precompile_headers(${target} PRIVATE
    <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash> <QMap>
    <QSqlQuery> <QSqlRecord> <QSqlError> <QSqlDatabase> <memory> <optional> <functional>)
endfunction()

# colmeia_testes(<folder> LIBS <libs...> SOURCES <files...> CLASSES <class...> [DB])
# Builds one executable per test folder and registers each test class as its own CTest case,
# so that CTest can run them in parallel and report them one by one. DB marks classes that need
# the template database built by the fixture "banco_modelo".
function(colmeia_testes pasta)
  cmake_parse_arguments(T "DB;GUI" "" "LIBS;SOURCES;CLASSES" ${ARGN})
  set(exe teste_${pasta})
  add_executable(${exe} ${T_SOURCES})
  target_link_libraries(${exe} PRIVATE colmeia_testsupport ${T_LIBS})
  colmeia_pch(${exe})
  foreach(classe ${T_CLASSES})
    add_test(NAME ${pasta}.${classe} COMMAND ${exe} --classe ${classe})
    set_tests_properties(${pasta}.${classe} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;COLMEIA_MODELO=${CMAKE_BINARY_DIR}/tests/modelo/BD/COLMEIA.FDB;COLMEIA_BIN=$<TARGET_FILE:colmeia>;COLMEIA_SHARED=${COLMEIA_SHARED_DIR}"
      TIMEOUT 300)
    if(T_DB)
      set_tests_properties(${pasta}.${classe} PROPERTIES FIXTURES_REQUIRED banco_modelo)
    endif()
  endforeach()
endfunction()
