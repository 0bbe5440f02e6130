# CPack runs this after it has staged the package's files and before it packs them: where
# tools/package.sh has signed the program, the signed copy takes the place of the one built.
if(DEFINED ENV{MARROWDENE_SIGNED_EXE})
  file(COPY_FILE "$ENV{MARROWDENE_SIGNED_EXE}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/Marrowdene.exe")
endif()
