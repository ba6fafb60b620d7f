set(TARN_SERVICES_TEST_SOURCES
    platform/services/LogTest.cpp
    platform/services/RandomTest.cpp
    platform/services/PreferenceStoreTest.cpp
    platform/services/DataFolderTest.cpp
)
