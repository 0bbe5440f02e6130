# CPack runs this after it has staged the package's files and before it packs them: where
# tools/package.sh has signed the program, the signed copy takes the place of the one built. The
# copy is named only on cpack's command line (-D MARROWDENE_SIGNED_EXE=...), never taken from the
# environment, so that a plain cpack packs the program built, whatever a shell has left exported.
if(DEFINED MARROWDENE_SIGNED_EXE)
  file(COPY_FILE "${MARROWDENE_SIGNED_EXE}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Marrowdene.exe")
endif()
