// Small pictures and sounds made in memory for the platform tests.
#pragma once

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// Encodes pixels (0xAARRGGBB) as a PNG, with or without an alpha channel.
inline std::vector<uint8_t> MakePng(int w, int h, const std::vector<uint32_t>& argb,
                                    bool alpha) {
  std::vector<uint8_t> raw;
  for (uint32_t p : argb) {
    raw.push_back(static_cast<uint8_t>(p >> 16));
    raw.push_back(static_cast<uint8_t>(p >> 8));
    raw.push_back(static_cast<uint8_t>(p));
    if (alpha) raw.push_back(static_cast<uint8_t>(p >> 24));
  }
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&image, out.data(), &size, 0, raw.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// Encodes a sine tone as Ogg Vorbis; a declared rate other than 0 is written into the
// stream's header in place of the rate it was encoded at.
inline std::vector<uint8_t> MakeOgg(int channels, int rate, int frames, double hz = 440.0,
                                    uint32_t declaredRate = 0) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::vector<uint8_t> out;
  ogg_page page;
  ogg_packet packet;
  auto append = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  if (declaredRate != 0) {
    // The identification header: packet type, "vorbis", version (4), channels (1), rate.
    for (int k = 0; k < 4; ++k) header.packet[12 + k] = static_cast<unsigned char>(declaredRate >> (8 * k));
  }
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  while (ogg_stream_flush(&os, &page)) append(page);

  int done = 0;
  bool eos = false;
  while (!eos) {
    const int chunk = std::min(1024, frames - done);
    if (chunk > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, chunk);
      for (int i = 0; i < chunk; ++i) {
        const float v = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * (done + i) / rate));
        for (int c = 0; c < channels; ++c) buffer[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, chunk);
      done += chunk;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          append(page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// The CRC-32 of PNG chunks.
inline uint32_t PngCrc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header declares another size (its pixel data left as it was).
inline std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> png, uint32_t w, uint32_t h) {
  // Signature (8), IHDR length and type (8), then width and height, big-endian.
  for (int k = 0; k < 4; ++k) {
    png[16 + k] = static_cast<uint8_t>(w >> (24 - 8 * k));
    png[20 + k] = static_cast<uint8_t>(h >> (24 - 8 * k));
  }
  const uint32_t crc = PngCrc(png.data() + 12, 4 + 13);   // over the chunk type and data
  for (int k = 0; k < 4; ++k) png[29 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
  return png;
}

// A fresh, empty folder under the system's temporary folder.
inline std::string MakeTempDir() {
  char name[] = "/tmp/sunkeep-test-XXXXXX";
  const char* dir = mkdtemp(name);
  return dir ? dir : "";
}
